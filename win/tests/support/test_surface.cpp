/*
 * Supplies the surface, mouse-cursor and focus functions the front end calls, plus the mem_term
 * interface the shared harness reads the screen through. All of it works over file-scope state:
 * the grid module's cells, counters of drawn runs, beeps and pauses, recorded alerts and a queue
 * of typed keys. Keys reach the editor only from that queue. When the queue is empty, the wait
 * returns 7 (C-g, as the header says) and marks the run starved, keeping the echo row as it stood.
 * mem_term::reset puts every counter back and resets the front-end modules and the run double
 * before reopening a 25 by 80 grid.
 */
#include "win/tests/support/test_surface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/terminal.h"
#include "tests/support/mem_term.h"
#include "win/core/mouse_command.h"
#include "win/core/alarm_list.h"
#include "win/core/mouse_view.h"
#include "win/core/run_program.h"
#include "win/core/shell_commands.h"
#include "win/input/key_translate.h"
#include "win/input/mouse_input.h"
#include "win/view/cell_grid.h"
#include "win/view/grid_terminal.h"
#include "win/tests/support/run_double.h"
#include "win/view/surface.h"

namespace {

int client_rows = 25;
int client_cols = 80;
bool focus = true;
std::vector<std::string> alert_texts;
int text_call_total = 0;
int cell_total = 0;
int pause_total = 0;
std::vector<std::string> pause_echoes;
int beep_total = 0;
bool key_starved = false;
char starved_echo[GRID_MAX_COLS + 1] = "";
std::string shape = "arrow";
int close_total = 0;
std::vector<KeyCode> keyboard;  // keys typed at the window, after kbdinput

}  // namespace

namespace test_surface {

void set_grid_size(int rows, int cols) {
    client_rows = rows;
    client_cols = cols;
}
void set_focus(bool f) {
    focus = f;
}
const std::vector<std::string>& alerts() {
    return alert_texts;
}
int text_calls() {
    return text_call_total;
}
int cells_drawn() {
    return cell_total;
}
void reset_counts() {
    text_call_total = 0;
    cell_total = 0;
}
int pauses() {
    return pause_total;
}
const std::vector<std::string>& echo_at_pauses() {
    return pause_echoes;
}
std::string cursor_shape() {
    return shape;
}

}  // namespace test_surface

// The harness reads the screen through the in-memory terminal's interface.
namespace mem_term {

char cell(int r, int c) {
    return char(grid.cells[r][c].byte);
}
uint8_t attr(int r, int c) {
    switch (grid.cells[r][c].color) {
        // The grid's colour classes map to the attribute bytes the harness compares, and any other
        // class reads as plain 0x07.
        case COLOR_MODELINE: return 0x70;
        case COLOR_TOUCHED: return 0x0F;
        default: return 0x07;
    }
}
int out_row() {
    return grid.out_row;
}
int out_col() {
    return grid.out_col;
}
int beeps() {
    return beep_total;
}
int pauses() {
    return pause_total;
}
int pause_row() {
    // The pause position is read from where output stands now, the same as out_row and out_col.
    return grid.out_row;
}
int pause_col() {
    return grid.out_col;
}
int closes() {
    return close_total;
}
bool is_opened() {
    return terminal_is_open();
}
// The second argument is ignored; the key is queued as given and handed out later by
// surface_wait_for_key.
void keyboard_type(KeyCode key, bool) {
    keyboard.push_back(key);
}
int keyboard_count() {
    return int(keyboard.size());
}
// The window always sounds its beep.
void set_beep_sound(bool) {}
long output_count() {
    return cell_total;
}
void reset_output_count() {
    test_surface::reset_counts();
}
bool starved() {
    return key_starved;
}
const char* echo_when_starved() {
    return starved_echo;
}

void reset() {
    client_rows = 25;
    client_cols = 80;
    focus = true;
    alert_texts.clear();
    pause_echoes.clear();
    text_call_total = cell_total = pause_total = beep_total = 0;
    key_starved = false;
    starved_echo[0] = '\0';
    shape = "arrow";
    close_total = 0;
    keyboard.clear();
    mouse_reset();
    mouse_input_reset();
    key_translate_reset();
    alarm_list_reset();
    run_program_reset();
    shell_commands_reset();
    run_double::reset();
    term_close();  // the next term_open starts afresh, queues and all
    grid_reset(25, 80);
}

}  // namespace mem_term

void surface_draw_changes() {
    // Each run of changed cells counts as one text call, and its length adds to the cells drawn.
    grid_take_runs([](const CellRun& run) {
        ++text_call_total;
        cell_total += run.length;
    });
}

void surface_beep() {
    ++beep_total;
}
bool surface_paint_pending() {
    return false;
}

KeyCode surface_wait_for_key() {
    if (!keyboard.empty()) {
        const KeyCode key = keyboard.front();
        // Keys come out in the order they were typed.
        keyboard.erase(keyboard.begin());
        return key;
    }
    // The echo row is copied only on the first starvation, so later waits keep what the echo line
    // held when keys first ran out. The copy stops at GRID_MAX_COLS so the buffer still has room
    // for its terminator.
    if (!key_starved) {
        const int row = screen_rows - 1;
        int c = 0;
        for (; c < screen_cols && c < GRID_MAX_COLS; ++c)
            starved_echo[c] = char(grid.cells[row][c].byte);
        starved_echo[c] = '\0';
    }
    key_starved = true;
    return 7;
}

void surface_pause(int) {
    ++pause_total;
    std::string echo;
    // Reads the bottom row of the grid and drops the trailing blanks, so an echo line "Done   " is
    // stored as "Done".
    for (int c = 0; c < grid.cols; ++c) echo += char(grid.cells[grid.rows - 1][c].byte);
    while (!echo.empty() && echo.back() == ' ') echo.pop_back();
    pause_echoes.push_back(echo);
}

void surface_grid_size(int* rows, int* cols) {
    *rows = client_rows;
    *cols = client_cols;
}

void surface_alert(const char* text) {
    alert_texts.emplace_back(text);
}

void surface_exit(int status) {
    std::fprintf(stderr, "exit %d\n", status);
    std::exit(status);
}

bool mouse_set_cursor(MouseCursor s) {
    // Any cursor other than hand or ibeam is recorded as "size"; only busy_cursor_off sets "arrow"
    // again.
    shape = s == MOUSE_CURSOR_HAND ? "hand" : s == MOUSE_CURSOR_IBEAM ? "ibeam" : "size";
    return true;
}
bool window_has_focus() {
    return focus;
}
void caret_hide() {}
void busy_cursor_on() {}
void busy_cursor_off() {
    shape = "arrow";
}
