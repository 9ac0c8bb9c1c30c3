// The help listings: every binding, and the commands whose names hold a
// text with their keys, into the read-only buffer "*help*".
#pragma once

#include "core/base/command.h"

CommandStatus describe_bindings(int flags, int16_t n);
CommandStatus apropos(int flags, int16_t n);
