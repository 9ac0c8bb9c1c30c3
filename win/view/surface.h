// What the window build's terminal operations (grid_terminal.cpp) need from
// the window itself. morvax implements these on its Win32 window
// (win/app); the native tests of the window build implement them in memory.
#pragma once

#include "core/base/command.h"

// Draws the grid's changed cells now.
void surface_draw_changes();
void surface_beep();
// A paint or size notification is waiting for the window; keys do not count.
bool surface_paint_pending();
// Handles window messages until kbdinput holds a key, then takes it.
KeyCode surface_wait_for_key();
// About n half-seconds with only the timer handled.
void surface_pause(int n);
// The grid size the window's client area holds now (25 x 80 while it is
// minimised), before any limit is applied.
void surface_grid_size(int* rows, int* cols);
// A modal message box with OK, captioned "morvax Message".
void surface_alert(const char* text);
[[noreturn]] void surface_exit(int status);
