// Messages written while a window front end's timer runs editor code: they
// are collected in a side message and drawn on the echo line without moving
// the cursor or disturbing a prompt in progress.
#include <cstring>

#include "core/command/echo.h"
#include "core/command/echo_internal.h"
#include "core/display/terminal.h"

bool timer_context = false;
bool term_exiting = false;

namespace {

constexpr int SIDE_MESSAGE_SIZE = 512;
char side_message[SIDE_MESSAGE_SIZE] = "";
int side_length = 0;

}  // namespace

void side_message_putc(int c) {
    if (side_length < SIDE_MESSAGE_SIZE - 1) {
        side_message[side_length++] = char(c);
        side_message[side_length] = '\0';
    }
}

void side_message_show() {
    if (!term_exiting) {
        const int row = cursor_row;
        const int col = cursor_col;
        term_set_color(COLOR_TEXT);
        term_move(screen_rows - 1, 0);
        term_clear_eol();
        // The echo line never wraps: the last two columns stay free.
        const int room = screen_cols - 2;
        for (int i = 0; i < side_length && i < room; ++i)
            term_putc(static_cast<unsigned char>(side_message[i]));
        term_move(row, col);
        // Whatever colour was selected is set again by its next user.
        term_forget_color();
        term_flush();
    }
    side_message[0] = '\0';
    side_length = 0;
}

const char* side_message_text() {
    return side_message;
}
