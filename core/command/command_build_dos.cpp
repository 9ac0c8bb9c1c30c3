// The terminal build's command-layer data: function keys up to FC10, the
// named-command key answered by lookup_key itself, a quiet start-up, C-z
// for the interactive command interpreter.
#include "core/command/command_build.h"
#include "core/command/shell.h"

const CommandBuild command_build = {
    .last_function_key = 301,
    .menu_key_in_maps = false,
    .startup_messages = false,
    .cz_command = shell_command,
    .start_up_load = nullptr,
};

const char* const version_text = "1.2a: based on Ostra7";
