// Mouse messages into %-mouse commands: each press, release, drag move and
// double click is typed into kbdinput as the named-command key, "%-mouse",
// an event word and, for most, the cell " row,col ". The editor runs them in
// order with the keys typed around them.
#pragma once

enum class MouseMessage { left_down, left_up, left_double, right_down, right_up, move };

// What the window must do with the mouse capture after a message.
enum class MouseCapture { keep, take, release };

constexpr int MOUSE_LEFT = 0x01;
constexpr int MOUSE_RIGHT = 0x02;

MouseCapture mouse_message(MouseMessage message, int row, int col, bool shift);
// The timer tick: while the left button and Ctrl are held, a scroll step.
void mouse_tick(bool ctrl, bool shift);
int mouse_buttons();
void mouse_input_reset();

// The cell under a pixel of the client area, limited to the screen.
void cell_of_point(int x, int y, int cell_width, int cell_height, int* row, int* col);
