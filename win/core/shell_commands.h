// The window build's commands that run other programs: the interpreter's
// window, any program, background command lines and the compiler, and the
// walk through the compiler's messages in the log.
#pragma once

#include "core/base/command.h"

CommandStatus shell_window(int flags, int16_t n);
CommandStatus shell_command(int flags, int16_t n);
CommandStatus win_exec(int flags, int16_t n);
// compile and make are one command under two names.
CommandStatus compile(int flags, int16_t n);
CommandStatus next_error(int flags, int16_t n);

// The remembered replies back to their start (for tests).
void shell_commands_reset();
