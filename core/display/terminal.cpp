// The core's half of the terminal: the shared state and rules every front
// end would otherwise repeat, around the front end's own operations.
#include "core/display/terminal.h"

#include "core/display/front_end.h"

// Defaults that stand until term_open or term_resize reads the size from the front end.
int16_t screen_rows = 25;
int16_t screen_cols = 80;
int16_t cursor_row = 0;
int16_t cursor_col = 0;

namespace {

bool is_open = false;
// The COLOR_* values start at 1, so while 0 is remembered the next term_set_color always reaches
// the front end.
int current_color = 0;  // 0: none remembered

void take_size() {
    const ScreenSize size = front_screen_size();
    screen_rows = size.rows;
    screen_cols = size.cols;
}

void clear_row(int row) {
    term_move(row, 0);
    term_clear_eol();
}

}  // namespace

bool term_open() {
    // A second call returns at once, so the key queues are not restarted while open.
    if (is_open) return true;
    front_open();
    is_open = true;
    // kbd_init runs after front_open because the queue capacity is asked of the front end.
    if (!kbd_init(front_key_queue_capacity())) term_panic("Unable to init kbdinput");
    take_size();
    return true;
}

bool term_close() {
    is_open = false;
    front_close();
    return true;
}

void term_move(int row, int col) {
    // The cursor variables are set here so the core's cursor_col counting starts from the moved
    // position.
    cursor_row = int16_t(row);
    cursor_col = int16_t(col);
    front_move(row, col);
}

void term_putc(int c) {
    front_putc(c);
}
void term_clear_eol() {
    front_clear_eol();
}
void term_clear_eop() {
    front_clear_eop();
}

void term_set_color(int color) {
    if (color == current_color) return;
    current_color = color;
    front_set_color(color);
}

void term_forget_color() {
    current_color = 0;
}

void term_insert_lines(int top, int bottom, int n) {
    // With a one-row region, shifting by n only leaves the row blank, so clearing it has the same
    // effect.
    if (top == bottom) return clear_row(top);
    front_insert_lines(top, bottom, n);
}

void term_delete_lines(int top, int bottom, int n) {
    if (top == bottom) return clear_row(top);
    front_delete_lines(top, bottom, n);
}

void term_flush() {
    front_flush();
}

KeyCode term_getkey() {
    KeyCode key;
    // Keys waiting in kbdinput are served before any key from the front end.
    if (kbd_dequeue(&key)) return key;
    return front_getkey();
}

bool term_typeahead() {
    return front_typeahead();
}

bool term_wait() {
    // A queued key means input is already there, so no waiting is done.
    if (kbd_count() > 0) return false;
    return front_wait();
}

void term_pause(int n) {
    front_pause(n);
}
void term_resize() {
    take_size();
}
void term_panic(const char* text) {
    front_panic(text);
}
