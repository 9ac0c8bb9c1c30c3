/*
 * Turns window mouse messages into a "%-mouse" command queued on keyboard input, followed by a
 * short word and, for placed events, " row,col ". The buttons field carries the held left and
 * right bits across calls. A press of one button while the other is held sends "ma" with no
 * position. Each message's return tells the window procedure to take, keep or release mouse
 * capture: a left press takes it, and a left release or a double click releases it. mouse_tick
 * repeats "mt" steps while left is held with Ctrl, and cell_of_point maps pixels to a screen cell.
 */
#include "win/input/mouse_input.h"

#include <algorithm>
#include <cstdio>

#include "core/command/dispatch.h"
#include "core/display/terminal.h"

namespace {

// MOUSE_LEFT and MOUSE_RIGHT bits of the buttons now held.
int buttons = 0;

void send(const char* word) {
    queue_command_name("%-mouse");
    kbd_enqueue_string(word);
    // The trailing space ends the word as an argument.
    kbd_enqueue(' ');
}

void send_at(const char* word, int row, int col) {
    queue_command_name("%-mouse");
    kbd_enqueue_string(word);
    char position[32];
    std::snprintf(position, sizeof position, " %d,%d ", row, col);
    kbd_enqueue_string(position);
}

}  // namespace

MouseCapture mouse_message(MouseMessage message, int row, int col, bool shift) {
    switch (message) {
        case MouseMessage::left_down:
            buttons |= MOUSE_LEFT;
            if (buttons & MOUSE_RIGHT)
                send("ma");
            else
                send_at(shift ? "sl" : "l", row, col);
            return MouseCapture::take;
        case MouseMessage::move:
            // Drag reports go out only while left alone is held.
            if ((buttons & MOUSE_LEFT) && !(buttons & MOUSE_RIGHT)) send_at("m", row, col);
            return MouseCapture::keep;
        case MouseMessage::left_up:
            // A release with no recorded left press sends nothing.
            if (!(buttons & MOUSE_LEFT)) return MouseCapture::keep;
            buttons &= ~MOUSE_LEFT;
            send_at("lu", row, col);
            return MouseCapture::release;
        case MouseMessage::left_double:
            send((buttons & MOUSE_RIGHT) ? "ma" : "dl");
            return MouseCapture::release;
        case MouseMessage::right_down:
            buttons |= MOUSE_RIGHT;
            if (buttons & MOUSE_LEFT)
                send("ma");
            else
                send_at("r", row, col);
            return MouseCapture::keep;
        case MouseMessage::right_up:
            buttons &= ~MOUSE_RIGHT;
            // An empty command name: the loop only wakes up and redisplays.
            kbd_enqueue(KEY_MENU_COMMAND);
            kbd_enqueue(' ');
            return MouseCapture::keep;
    }
    return MouseCapture::keep;
}

// Each tick is one step: the scroll repeats every 130 ms while held.
void mouse_tick(bool ctrl, bool shift) {
    if (!(buttons & MOUSE_LEFT) || !ctrl) return;
    queue_command_name("%-mouse");
    kbd_enqueue_string(shift ? "mt 1 " : "mt 0 ");
}

int mouse_buttons() {
    return buttons;
}

void mouse_input_reset() {
    buttons = 0;
}

// Example: x 15 with cell_width 8 gives (15 + 1) / 8 = column 2. A zero cell size counts as 1, and
// results clamp to 0 through screen_rows or screen_cols inclusive.
void cell_of_point(int x, int y, int cell_width, int cell_height, int* row, int* col) {
    *row = std::clamp((y + 1) / std::max(cell_height, 1), 0, int(screen_rows));
    *col = std::clamp((x + 1) / std::max(cell_width, 1), 0, int(screen_cols));
}
