// The window build's front end (core/display/front_end.h) on the grid of
// cells: output goes into the grid and is drawn by the window at each flush;
// keys come from the window's key and mouse messages, which the window
// queues in kbdinput while the editor waits.
#include "win/view/grid_terminal.h"

#include <algorithm>
#include <cstdio>

#include "core/command/echo.h"
#include "core/command/key_names.h"
#include "core/editor/main_loop.h"
#include "core/display/front_end.h"
#include "core/display/terminal.h"
#include "win/view/cell_grid.h"
#include "win/view/surface.h"

namespace {

constexpr int KEY_QUEUE_SIZE = 256;
constexpr int MIN_ROWS = 3;  // a text row, its mode line and the echo line
constexpr int MIN_COLS = 2;

bool is_open = false;
bool size_cut = false;  // a size asked of the window was cut to the limit

}  // namespace

void note_size_cut() {
    size_cut = true;
}

bool terminal_is_open() {
    return is_open;
}

void front_open() {
    // The window's keyboard has every function key, 256-353.
    set_function_key_name_count(FKEY_ALL_COUNT);
    is_open = true;
}

void front_close() {
    is_open = false;
}

ScreenSize front_screen_size() {
    int rows = 25;
    int cols = 80;
    surface_grid_size(&rows, &cols);
    const bool cut = rows > GRID_MAX_ROWS || cols > GRID_MAX_COLS || size_cut;
    size_cut = false;
    rows = std::clamp(rows, MIN_ROWS, GRID_MAX_ROWS);
    cols = std::clamp(cols, MIN_COLS, GRID_MAX_COLS);
    grid_resize(rows, cols);
    if (cut) term_alert("Internal limit: max rows/cols reached.", false);
    return {int16_t(rows), int16_t(cols)};
}

int front_key_queue_capacity() {
    return KEY_QUEUE_SIZE;
}

void front_move(int row, int col) {
    grid_move(row, col);
}
void front_putc(int c) {
    grid_putc(c);
}
void front_clear_eol() {
    grid_clear_eol();
}
void front_clear_eop() {
    grid_clear_eop();
}
void front_set_color(int color) {
    grid_set_color(color);
}
// The window build's redisplay rewrites rows instead of moving them.
void front_insert_lines(int, int, int) {}
void front_delete_lines(int, int, int) {}
void front_flush() {
    surface_draw_changes();
}

bool front_beep() {
    surface_beep();
    return true;
}

KeyCode front_getkey() {
    surface_draw_changes();
    return surface_wait_for_key();
}

bool front_typeahead() {
    return surface_paint_pending();
}
// The window build never echoes a pending key sequence.
bool front_wait() {
    return false;
}

void front_pause(int n) {
    surface_draw_changes();
    surface_pause(n);
}

void term_clear_view() {
    grid_clear_all();
}

void term_alert(const char* text, bool fatal) {
    surface_draw_changes();
    surface_alert(text);
    if (!fatal) return;
    term_exiting = true;
    timer_context = true;
    editor_emergency_stop();
    surface_exit(1);
}

void term_alert_quietly(const char* text) {
    term_alert(text, false);
}

void front_panic(const char* text) {
    char message[300];
    std::snprintf(message, sizeof message, "Panic: %s", text);
    term_alert(message, true);
    surface_exit(1);
}
