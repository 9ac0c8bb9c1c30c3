// Implements the terminal operations on a grid in memory. Keys come only
// from kbdinput; a command that asks for a key when none is queued gets C-g
// and the run is marked starved, so a test never blocks.
#include "tests/support/mem_term.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/command/key_names.h"
#include "core/display/terminal.h"

int16_t screen_rows = 25;
int16_t screen_cols = 80;
int16_t cursor_row = 0;
int16_t cursor_col = 0;

namespace {

const char* const dos_key_names[] = {
    "Home", "Down-Arrow", "Up-Arrow", "Left-Arrow", "Right-Arrow", "Page-Up", "Page-Down",
    "End", "Delete", "Insert", "Control-Left", "Control-Right", "Control-PgUp",
    "Control-PgDn", "Control-Home", "Control-End",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
    "FS1", "FS2", "FS3", "FS4", "FS5", "FS6", "FS7", "FS8", "FS9", "FS10",
    "FC1", "FC2", "FC3", "FC4", "FC5", "FC6", "FC7", "FC8", "FC9", "FC10"};

char grid[mem_term::ROWS][mem_term::COLS];
uint8_t attrs[mem_term::ROWS][mem_term::COLS];
int row = 0;
int col = 0;
uint8_t text_attr = 0x07;
int current_color = 0;
bool is_open = false;
int beep_total = 0;
long output_total = 0;
bool key_starved = false;
int idle_every = 0;  // the idle hook runs before every n-th key asked for
long keys_asked = 0;
char starved_echo[mem_term::COLS + 1] = "";

void blank_row(int r) {
    std::memset(grid[r], ' ', sizeof grid[r]);
    std::memset(attrs[r], 0x07, sizeof attrs[r]);
}

}  // namespace

const char* const* function_key_names = dos_key_names;
int function_key_name_count = int(sizeof dos_key_names / sizeof dos_key_names[0]);

namespace mem_term {

char cell(int r, int c) { return grid[r][c]; }
uint8_t attr(int r, int c) { return attrs[r][c]; }
int out_row() { return row; }
int out_col() { return col; }
int beeps() { return beep_total; }
long output_count() { return output_total; }
void reset_output_count() { output_total = 0; }
bool starved() { return key_starved; }
void set_idle_every(int n) {
    idle_every = n;
    keys_asked = 0;
}
const char* echo_when_starved() { return starved_echo; }

void reset() {
    for (int r = 0; r < ROWS; ++r) blank_row(r);
    row = col = 0;
    text_attr = 0x07;
    current_color = 0;
    is_open = false;
    beep_total = 0;
    output_total = 0;
    key_starved = false;
    starved_echo[0] = '\0';
    idle_every = 0;
    keys_asked = 0;
}

}  // namespace mem_term

bool term_open() {
    if (is_open) return true;
    if (!kbd_init(512)) {
        std::fprintf(stderr, "Unable to init kbdinput\n");
        std::exit(1);
    }
    screen_rows = 25;
    screen_cols = 80;
    is_open = true;
    return true;
}

bool term_close() {
    is_open = false;
    return true;
}

void term_move(int r, int c) {
    cursor_row = int16_t(r);
    cursor_col = int16_t(c);
    row = r;
    col = c;
    ++output_total;
}

void term_putc(int c) {
    ++output_total;
    if (c == 8) {
        if (col >= 2) --col;
        return;
    }
    if (c == 13) {
        col = 0;
        return;
    }
    if (row >= 0 && row < screen_rows && col >= 0 && col < screen_cols) {
        grid[row][col] = char(c);
        attrs[row][col] = text_attr;
    }
    if (++col >= screen_cols) {
        col = 0;
        ++row;
    }
}

void term_puts(const char* text) {
    for (const char* p = text; *p; ++p) term_putc(static_cast<unsigned char>(*p));
}

void term_clear_eol() {
    ++output_total;
    if (row < 0 || row >= screen_rows) return;
    for (int c = col; c < screen_cols; ++c) {
        grid[row][c] = ' ';
        attrs[row][c] = text_attr;
    }
}

void term_clear_eop() {
    ++output_total;
    for (int r = row; r < screen_rows; ++r) blank_row(r);
}

void term_set_color(int color) {
    if (color == current_color) return;
    if (color == 1) text_attr = 0x07;
    else if (color == 2) text_attr = 0x70;
    current_color = color;
}

void term_forget_color() { current_color = 0; }

void term_insert_lines(int top, int bottom, int n) {
    ++output_total;
    if (top == bottom) {
        term_move(top, 0);
        term_clear_eol();
        return;
    }
    for (int r = bottom; r >= top; --r) {
        if (r - n >= top) {
            std::memcpy(grid[r], grid[r - n], sizeof grid[r]);
            std::memcpy(attrs[r], attrs[r - n], sizeof attrs[r]);
        } else {
            blank_row(r);
        }
    }
}

void term_delete_lines(int top, int bottom, int n) {
    ++output_total;
    if (top == bottom) {
        term_move(top, 0);
        term_clear_eol();
        return;
    }
    for (int r = top; r <= bottom; ++r) {
        if (r + n <= bottom) {
            std::memcpy(grid[r], grid[r + n], sizeof grid[r]);
            std::memcpy(attrs[r], attrs[r + n], sizeof attrs[r]);
        } else {
            blank_row(r);
        }
    }
}

void term_flush(bool) {}

// Beeps are counted, not written, so tests can read the message a command
// left on the echo line.
void term_beep() { ++beep_total; }

KeyCode term_getkey() {
    // An idle pause before the key, as the terminal's wait would have one.
    if (idle_every > 0 && ++keys_asked % idle_every == 0 && idle_hook) idle_hook();
    KeyCode key;
    if (kbd_dequeue(&key)) return key;
    if (!key_starved) {
        std::memcpy(starved_echo, grid[mem_term::ROWS - 1], mem_term::COLS);
        starved_echo[mem_term::COLS] = '\0';
    }
    key_starved = true;
    return 7;
}

bool term_typeahead() { return false; }
// The wait ends early when a key is queued, as a typing user's would.
bool term_wait() { return kbd_count() == 0; }
void term_pause(int) {}
void term_resize() {
    screen_rows = 25;
    screen_cols = 80;
}

void term_panic(const char* text) {
    std::fprintf(stderr, "%s\r\n", text);
    std::exit(1);
}
