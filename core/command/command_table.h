// The sorted command-name table (command_table.cpp).
#pragma once

#include "core/command/keymap.h"

extern const CommandName command_table[];
extern const int command_table_size;
