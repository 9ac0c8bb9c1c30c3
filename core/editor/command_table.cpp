// The terminal build's command-name table: every name of the shared list
// but the window build's own. shell-command, compile and alarms are this
// build's versions (core/command/shell.h).
#include "core/command/command_table.h"

#include "core/command/shell.h"
#include "core/editor/command_functions.h"

#define COMMAND(...) {__VA_ARGS__},
#define WINDOW_COMMAND(...)
const CommandName command_table[] = {
#include "core/editor/command_list.inc"
};
#undef COMMAND
#undef WINDOW_COMMAND
const int command_table_size = int(sizeof(command_table) / sizeof(command_table[0]));
