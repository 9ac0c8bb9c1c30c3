/*
 * Draws text on the last screen row. echo_putc writes one character at the cursor, showing control
 * characters as a caret pair, and while timer_context is set it hands characters to the side
 * message instead. echo_message moves to column 0, formats through echo_format, then clears the
 * rest of the row or shows the side message, and marks the line as shown and unseen. While
 * prompt_recording is set, drawn characters are also kept in prompt_copy for redraws; echo_reset
 * clears all of this along with the prompt state.
 */
#include "core/command/echo.h"

#include <cstdarg>

#include "core/command/echo_internal.h"
#include "core/command/macro.h"
#include "core/display/terminal.h"
#include "core/text/chars.h"

EchoState echo_state = ECHO_CLEAR;
bool in_prompt = false;
bool echo_aside = false;
bool echo_unseen = false;

char prompt_copy[PROMPT_COPY_SIZE] = "";
int prompt_copy_length = 0;
bool prompt_recording = false;

static int echo_row() {
    return screen_rows - 1;
}

static void put_cell(int c) {
    term_putc(c);
    ++cursor_col;
}

void echo_putc(int c) {
    if (echo_aside) return;
    // Only the low byte is printed, whatever key code or sign-extended char comes in.
    c &= 0xFF;
    if (timer_context) {
        if (is_control(c)) {
            side_message_putc('^');
            // Flipping bit 0x40 gives the caret letter: 1 ^ 0x40 = 65, so code 1 shows as "^A".
            side_message_putc(c ^ 0x40);
        } else {
            side_message_putc(c);
        }
        return;
    }
    // The echo line never wraps: the last two columns stay free.
    if (cursor_col + 2 >= screen_cols) return;
    if (is_control(c)) {
        put_cell('^');
        put_cell(c ^ 0x40);
    } else {
        put_cell(c);
    }
    // Only characters actually drawn are recorded, and the copy stops one short of its size so the
    // terminator always fits.
    if (prompt_recording && prompt_copy_length < PROMPT_COPY_SIZE - 1) {
        prompt_copy[prompt_copy_length++] = char(c);
        prompt_copy[prompt_copy_length] = '\0';
    }
}

int echo_width(const char* text, int length, int col) {
    int start = col;
    for (int i = 0; i < length; ++i) {
        // Same cutoff as echo_putc: a dropped character adds nothing, but later ones are still
        // checked. With 80 columns, a character at column 78 is dropped.
        if (col + 2 >= screen_cols) continue;
        col += is_control(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return col - start;
}

void echo_cut_back(int col) {
    // Nothing to blank when col is at or past the cursor.
    if (col >= cursor_col) return;
    term_move(echo_row(), col);
    term_clear_eol();
}

void echo_erase() {
    term_set_color(COLOR_TEXT);
    term_move(echo_row(), 0);
    term_clear_eol();
    term_flush();
    echo_state = ECHO_CLEAR;
}

void echo_message(const char* format, ...) {
    // During a replay or while set aside, the message is dropped and the echo state is left as it
    // was.
    if (macro_replaying || echo_aside) return;
    // In timer context the cursor stays put; side_message_show draws the collected text.
    if (!timer_context) {
        term_set_color(COLOR_TEXT);
        term_move(echo_row(), 0);
    }
    va_list args;
    va_start(args, format);
    echo_format(format, args);
    va_end(args);
    if (timer_context) {
        side_message_show();
    } else {
        term_clear_eol();
        term_flush();
    }
    echo_state = ECHO_SHOWN;
    echo_unseen = true;
}

void echo_beep() {
    term_beep();
}

void fatal_error(const char* text) {
    term_panic(text);
}

void report_no_memory(int64_t n) {
    echo_message("Can't get %ld bytes.", n);
}

const char* prompt_copy_text() {
    return prompt_copy;
}

void echo_reset() {
    echo_state = ECHO_CLEAR;
    echo_aside = false;
    echo_unseen = false;
    in_prompt = false;
    prompt_copy[0] = '\0';
    prompt_copy_length = 0;
    prompt_recording = false;
    prompt_state_reset();
}
