// Running commands by name.
#pragma once

#include "core/base/command.h"

CommandStatus named_command(const char* name, int flags, int16_t n);
CommandStatus execute_extended_command(int flags, int16_t n);
