// The mouse inside the editor: the window build types %-mouse, an event
// word and (for most events) the cell " row,col " into kbdinput for every
// mouse action, and this command does the work in the main loop: dot to the
// clicked character, mode lines dragged to resize windows, regions marked by
// dragging and copied or moved, the right button pasting, double clicks in
// dired and buffer lists, Ctrl-left scrolling.
#pragma once

#include <cstdint>

#include "core/base/command.h"

struct Window;
struct Line;

// The event words the window sends: "l" left press, "sl" Shift-left press,
// "r" right press, "lu" left release, "m" a move with the left button held,
// "dl" a left double click, "ma" the other button pressed while one is held
// (cancel), "mt" a timer tick with Ctrl and the left button held (scroll).
CommandStatus mouse_command(int flags, int16_t n);

// Where the last position lookup landed.
struct MouseHit {
    Window* window;
    Line* line;
    int32_t offset;
};

// Puts the current window's dot at the character shown in the cell, making
// the cell's window current; unless select, the current window and its dot
// are given back afterwards (the hit window keeps its new dot). 0: refused
// during a macro definition; 1: a text position; 2: a mode line or the echo
// line.
int point_at(int row, int col, bool select);
MouseHit last_mouse_hit();
bool mouse_on_mode_line();

// Returns the command's state to the start (for tests).
void mouse_reset();
