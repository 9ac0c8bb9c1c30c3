// The commands that open the font and colour dialogs. They change only the
// running program; save_settings writes the settings file.
#pragma once

#include "core/base/command.h"

CommandStatus set_font(int flags, int16_t n);
// set-text-color and set-fg-color
CommandStatus set_text_color(int flags, int16_t n);
// set-touched-text-color and set-fg2-color
CommandStatus set_touched_text_color(int flags, int16_t n);
// set-window-color and set-bg-color
CommandStatus set_window_color(int flags, int16_t n);
