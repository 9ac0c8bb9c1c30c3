// The window build's commands on the window itself: the menu bar shown or
// hidden, and the window sized in character cells.
#pragma once

#include <cstdint>

#include "core/base/command.h"

// The screen never holds more than this many rows and columns.
constexpr int WINDOW_MAX_ROWS = 300;
constexpr int WINDOW_MAX_COLS = 200;

// Reads "rows,cols" as two decimal numbers with a comma between them (blanks
// before each number allowed, anything after the second ignored). False for
// anything else and for numbers of 0 or less; numbers are read as asked (up
// to 99999), set-window-size cuts them to the limit and says so.
bool parse_window_size(const char* reply, int* rows, int* cols);

CommandStatus toggle_window_menu(int flags, int16_t n);
CommandStatus set_window_size(int flags, int16_t n);
