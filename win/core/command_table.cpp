// The window build's command-name table: every name of the shared list,
// its own included. shell-command, compile and alarms are this build's
// versions (background programs and the alarm popup).
#include "core/command/command_table.h"

#include "core/editor/command_functions.h"
#include "win/core/alarms.h"
#include "win/core/mouse_command.h"
#include "win/core/settings_commands.h"
#include "win/core/shell_commands.h"
#include "win/core/window_commands.h"

#define COMMAND(...) {__VA_ARGS__},
#define WINDOW_COMMAND(...) {__VA_ARGS__},
const CommandName command_table[] = {
#include "core/editor/command_list.inc"
};
#undef COMMAND
#undef WINDOW_COMMAND
const int command_table_size = int(sizeof(command_table) / sizeof(command_table[0]));
