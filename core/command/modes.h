// Modes: the key maps "fill", "indent", "C" and "overwrite" stacked on a
// buffer's base map, switched for the current buffer or for the buffers
// still to be made.
#pragma once

#include "core/base/command.h"

// Switches the mode named `name` on or off for the current buffer: without
// an argument it toggles, with one n > 0 means on. The base map (entry 0)
// is never removed.
CommandStatus switch_mode(int flags, int16_t n, const char* name);

CommandStatus auto_fill_mode(int flags, int16_t n);
CommandStatus auto_indent_mode(int flags, int16_t n);
CommandStatus cmode(int flags, int16_t n);  // also named blink-matching-paren
CommandStatus overwrite_mode(int flags, int16_t n);
CommandStatus set_default_mode(int flags, int16_t n);
