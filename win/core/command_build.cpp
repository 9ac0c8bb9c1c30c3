// The window build's command-layer data: function keys up to KSSelect with
// the named-command key bound in the maps, and a start-up that says where it
// found its home and startup file, then loads the alarm file.
#include "core/command/command_build.h"
#include "core/command/keymap.h"
#include "win/core/alarms.h"
#include "win/core/shell_commands.h"

const CommandBuild command_build = {
    .last_function_key = 353,
    .menu_key_in_maps = true,
    .startup_messages = true,
    .cz_command = shell_window,
    .start_up_load = alarm_load_at_start_up,
};

const char* const version_text = "1.2a for Windows: (based on Ostra7)";
