// Typed characters: self-insert-command, C-q and insert-chars.
#pragma once

#include <cstdint>

#include "core/base/command.h"

CommandStatus self_insert_command(int flags, int16_t n);
CommandStatus quoted_insert(int flags, int16_t n);
// Inserts typed text: replayed from a macro's text line, or asked for.
CommandStatus insert_chars(int flags, int16_t n);
