// The terminal operations of the window build, on the grid of cells: output
// goes into the grid and is drawn by the window at each flush; keys come
// from kbdinput, filled by the window's key and mouse messages.
#include "win/view/grid_terminal.h"

#include <algorithm>
#include <cstdio>

#include "core/command/echo.h"
#include "core/command/main_loop.h"
#include "core/display/terminal.h"
#include "win/view/cell_grid.h"
#include "win/view/surface.h"

int16_t screen_rows = 25;
int16_t screen_cols = 80;
int16_t cursor_row = 0;
int16_t cursor_col = 0;

namespace {

constexpr int KEY_QUEUE_SIZE = 256;
constexpr int MIN_ROWS = 3;   // a text row, its mode line and the echo line
constexpr int MIN_COLS = 2;

bool is_open = false;

}  // namespace

bool terminal_is_open() { return is_open; }

bool term_open() {
    if (is_open) return true;
    if (kbd_capacity() == 0 && !kbd_init(KEY_QUEUE_SIZE)) term_alert("Unable to init kbdinput!", true);
    term_resize();
    is_open = true;
    return true;
}

bool term_close() {
    is_open = false;
    return true;
}

void term_move(int row, int col) {
    cursor_row = int16_t(row);
    cursor_col = int16_t(col);
    grid_move(row, col);
}

void term_putc(int c) { grid_putc(c); }
void term_puts(const char* text) { grid_puts(text); }
void term_clear_eol() { grid_clear_eol(); }
void term_clear_eop() { grid_clear_eop(); }
void term_set_color(int color) { grid_set_color(color); }
// The grid takes every colour it is given, so nothing is remembered to forget.
void term_forget_color() {}
// The window build's redisplay rewrites rows instead of moving them.
void term_insert_lines(int, int, int) {}
void term_delete_lines(int, int, int) {}
void term_flush(bool) { surface_draw_changes(); }
void term_beep() { surface_beep(); }

KeyCode term_getkey() {
    KeyCode key;
    if (kbd_dequeue(&key)) return key;
    surface_draw_changes();
    return surface_wait_for_key();
}

bool term_typeahead() { return surface_paint_pending(); }
// The window build never echoes a pending key sequence.
bool term_wait() { return false; }
void term_pause(int n) {
    surface_draw_changes();
    surface_pause(n);
}

void term_resize() {
    int rows = 25;
    int cols = 80;
    surface_grid_size(&rows, &cols);
    const bool cut = rows > GRID_MAX_ROWS || cols > GRID_MAX_COLS;
    rows = std::clamp(rows, MIN_ROWS, GRID_MAX_ROWS);
    cols = std::clamp(cols, MIN_COLS, GRID_MAX_COLS);
    screen_rows = int16_t(rows);
    screen_cols = int16_t(cols);
    grid_resize(rows, cols);
    if (cut) term_alert("Internal limit: max rows/cols reached.", false);
}

void term_clear_view() { grid_clear_all(); }

void term_alert(const char* text, bool fatal) {
    surface_draw_changes();
    surface_alert(text);
    if (!fatal) return;
    term_exiting = true;
    timer_context = true;
    editor_emergency_stop();
    surface_exit(1);
}

void term_alert_quietly(const char* text) { term_alert(text, false); }

void term_panic(const char* text) {
    char message[300];
    std::snprintf(message, sizeof message, "Panic: %s", text);
    term_alert(message, true);
    surface_exit(1);
}
