// Window commands: split, delete, resize, cycle, recenter and redraw.
#pragma once

#include "core/base/command.h"

CommandStatus recenter(int flags, int16_t n);
CommandStatus redraw_display(int flags, int16_t n);
CommandStatus split_window_vertically(int flags, int16_t n);
CommandStatus delete_other_windows(int flags, int16_t n);
CommandStatus delete_window(int flags, int16_t n);
CommandStatus enlarge_window(int flags, int16_t n);
CommandStatus shrink_window(int flags, int16_t n);
CommandStatus other_window(int flags, int16_t n);
CommandStatus previous_window(int flags, int16_t n);
