// The window build's command-layer data: function keys up to KSSelect with
// the named-command key bound in the maps, and a start-up that says where it
// found its home and startup file.
#include "core/command/command_build.h"
#include "core/command/keymap.h"

const CommandBuild command_build = {
    .last_function_key = 353,
    .menu_key_in_maps = true,
    .startup_messages = true,
    // C-z is shell-window here, which is not built yet.
    .cz_command = map_fallthrough,
};

const char* const version_text = "1.2a for Windows: (based on Ostra7)";
