// Help reached through C-h that reads keys: what a key runs, and the help
// key's own menu (the listings are in core/editor/help_lists.h).
#pragma once

#include "core/base/command.h"

CommandStatus describe_key_briefly(int flags, int16_t n);
CommandStatus help_help(int flags, int16_t n);
