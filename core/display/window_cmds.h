// Window commands: split, delete, resize, cycle, recenter and redraw.
#pragma once

#include "core/base/command.h"

// The window a buffer pops up in: the other half of the only window, split
// for it, or else the window after the current one; null when the split fails.
struct Window;
Window* pop_up_window();

CommandStatus recenter(int flags, int16_t n);
CommandStatus redraw_display(int flags, int16_t n);
CommandStatus split_window_vertically(int flags, int16_t n);
CommandStatus delete_other_windows(int flags, int16_t n);
CommandStatus delete_window(int flags, int16_t n);
CommandStatus enlarge_window(int flags, int16_t n);
CommandStatus shrink_window(int flags, int16_t n);
CommandStatus other_window(int flags, int16_t n);
CommandStatus previous_window(int flags, int16_t n);
