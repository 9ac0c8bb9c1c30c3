// The DOS build's shell command and the commands it has in place of the
// Windows build's compile and alarms.
#pragma once

#include "core/base/command.h"

// Leaves the editor for the interpreter named by COMSPEC and comes back with
// the screen redrawn.
CommandStatus shell_command(int flags, int16_t n);
CommandStatus compile(int flags, int16_t n);
CommandStatus alarms(int flags, int16_t n);
