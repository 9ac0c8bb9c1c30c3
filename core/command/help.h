// Help reached through C-h: what a key runs, the listing of every binding,
// the commands whose names hold a text with their keys, and the help key's
// own menu. The listings go into the read-only buffer "*help*".
#pragma once

#include "core/command/command.h"

CommandStatus describe_key_briefly(int flags, int16_t n);
CommandStatus describe_bindings(int flags, int16_t n);
CommandStatus apropos(int flags, int16_t n);
CommandStatus help_help(int flags, int16_t n);
