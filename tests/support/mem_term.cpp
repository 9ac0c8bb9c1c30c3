// Implements the terminal operations on a grid in memory. Keys come from
// kbdinput, or from the keyboard a test types on; a command that asks for a
// key when neither has one gets C-g and the run is marked starved, so a test
// never blocks.
#include "tests/support/mem_term.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/front_end.h"
#include "core/display/terminal.h"

namespace {

char grid[mem_term::ROWS][mem_term::COLS];
uint8_t attrs[mem_term::ROWS][mem_term::COLS];
int row = 0;
int col = 0;
uint8_t text_attr = 0x07;
bool is_open = false;
int beep_total = 0;
bool beep_sounds = true;
long output_total = 0;
bool key_starved = false;

// The keyboard's keys, each with whether a pause comes before it.
constexpr int KEYBOARD_SIZE = 4096;
struct TypedKey {
    KeyCode key;
    bool after_pause;
};
TypedKey keyboard[KEYBOARD_SIZE];
int keyboard_next = 0;
int keyboard_end = 0;
char starved_echo[mem_term::COLS + 1] = "";
int pause_total = 0;
int paused_at_row = -1;
int paused_at_col = -1;
int close_total = 0;

void blank_row(int r) {
    std::memset(grid[r], ' ', sizeof grid[r]);
    std::memset(attrs[r], 0x07, sizeof attrs[r]);
}

}  // namespace

namespace mem_term {

char cell(int r, int c) {
    return grid[r][c];
}
uint8_t attr(int r, int c) {
    return attrs[r][c];
}
int out_row() {
    return row;
}
int out_col() {
    return col;
}
int beeps() {
    return beep_total;
}
void set_beep_sound(bool sounds) {
    beep_sounds = sounds;
}
long output_count() {
    return output_total;
}
void reset_output_count() {
    output_total = 0;
}
bool starved() {
    return key_starved;
}
const char* echo_when_starved() {
    return starved_echo;
}
int pauses() {
    return pause_total;
}
int pause_row() {
    return paused_at_row;
}
int pause_col() {
    return paused_at_col;
}
int closes() {
    return close_total;
}
bool is_opened() {
    return is_open;
}

void keyboard_type(KeyCode key, bool after_pause) {
    if (keyboard_next == keyboard_end) keyboard_next = keyboard_end = 0;
    if (keyboard_end == KEYBOARD_SIZE) {
        std::fprintf(stderr, "mem_term: the keyboard is full\n");
        std::exit(1);
    }
    keyboard[keyboard_end++] = {key, after_pause};
}

int keyboard_count() {
    return keyboard_end - keyboard_next;
}

void reset() {
    term_close();  // the next term_open starts afresh, queues and all
    for (int r = 0; r < ROWS; ++r) blank_row(r);
    row = col = 0;
    text_attr = 0x07;
    is_open = false;
    beep_total = 0;
    beep_sounds = true;
    output_total = 0;
    key_starved = false;
    starved_echo[0] = '\0';
    keyboard_next = keyboard_end = 0;
    pause_total = close_total = 0;
    paused_at_row = paused_at_col = -1;
}

}  // namespace mem_term

void front_open() {
    is_open = true;
}
void front_close() {
    ++close_total;
    is_open = false;
}
ScreenSize front_screen_size() {
    return {mem_term::ROWS, mem_term::COLS};
}
int front_key_queue_capacity() {
    return 512;
}

void front_move(int r, int c) {
    row = r;
    col = c;
    ++output_total;
}

void front_putc(int c) {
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

void front_clear_eol() {
    ++output_total;
    if (row < 0 || row >= screen_rows) return;
    for (int c = col; c < screen_cols; ++c) {
        grid[row][c] = ' ';
        attrs[row][c] = text_attr;
    }
}

void front_clear_eop() {
    ++output_total;
    for (int r = row; r < screen_rows; ++r) blank_row(r);
}

void front_set_color(int color) {
    if (color == COLOR_TEXT)
        text_attr = 0x07;
    else if (color == COLOR_MODELINE)
        text_attr = 0x70;
}

void front_insert_lines(int top, int bottom, int n) {
    ++output_total;
    for (int r = bottom; r >= top; --r) {
        if (r - n >= top) {
            std::memcpy(grid[r], grid[r - n], sizeof grid[r]);
            std::memcpy(attrs[r], attrs[r - n], sizeof attrs[r]);
        } else {
            blank_row(r);
        }
    }
}

void front_delete_lines(int top, int bottom, int n) {
    ++output_total;
    for (int r = top; r <= bottom; ++r) {
        if (r + n <= bottom) {
            std::memcpy(grid[r], grid[r + n], sizeof grid[r]);
            std::memcpy(attrs[r], attrs[r + n], sizeof attrs[r]);
        } else {
            blank_row(r);
        }
    }
}

void front_flush() {}

// Beeps are counted. By default they count as sounded, so tests can read
// the message a command left on the echo line; without a sound the core
// writes its message, as on the DOS screen.
bool front_beep() {
    ++beep_total;
    return beep_sounds;
}

KeyCode front_getkey() {
    if (keyboard_next < keyboard_end) {
        const TypedKey typed = keyboard[keyboard_next++];
        if (typed.after_pause && idle_hook) idle_hook();
        return typed.key;
    }
    if (!key_starved) {
        std::memcpy(starved_echo, grid[mem_term::ROWS - 1], mem_term::COLS);
        starved_echo[mem_term::COLS] = '\0';
    }
    key_starved = true;
    return 7;
}

bool front_typeahead() {
    return false;
}
// Called only when kbdinput is empty: the time runs out unless a key waits
// on the keyboard.
bool front_wait() {
    return keyboard_next == keyboard_end;
}
// The cursor's place during a pause: where a blink showed something.
void front_pause(int) {
    ++pause_total;
    paused_at_row = row;
    paused_at_col = col;
}

void front_panic(const char* text) {
    std::fprintf(stderr, "%s\r\n", text);
    std::exit(1);
}
