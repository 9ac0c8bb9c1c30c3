// Commands on the region and the kill buffer.
#pragma once

#include <cstdint>

#include "core/base/command.h"

CommandStatus kill_region(int flags, int16_t n);
CommandStatus copy_region_as_kill(int flags, int16_t n);
CommandStatus yank(int flags, int16_t n);
CommandStatus upcase_region(int flags, int16_t n);
CommandStatus downcase_region(int flags, int16_t n);
