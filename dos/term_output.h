// The bytes for the terminal, gathered for one update and sent with one
// write when the core flushes; and what the terminal shows as far as this
// front end knows it: its cursor, its attribute and, cell by cell, the
// 25 x 80 screen it was last told to draw.
//
// The grid is not a second picture to compare against: each operation goes
// to the terminal as it comes. The grid is kept so that a resize or a
// return from a child program can draw everything again, so that a row can
// be rewritten where the terminal lacks an operation, and so that typing in
// front of text can be sent as an insert (row_insert.cpp).
#pragma once

#include <cstdint>

#include "dos/dos_tty.h"

constexpr uint8_t ATTR_NORMAL = 0;   // 07h
constexpr uint8_t ATTR_REVERSE = 1;  // 70h
constexpr uint8_t ATTR_UNKNOWN = 0xFF;

struct GridCell {
    uint8_t byte;  // what the core drew; shown through the glyph table
    uint8_t attr;
    bool operator==(const GridCell&) const = default;
};
constexpr GridCell BLANK_CELL{' ', ATTR_NORMAL};

struct TermOutput {
    GridCell grid[DOS_ROWS][DOS_COLS];
    // Rows whose cells the terminal does not show yet: written whole from
    // the grid at the next flush.
    bool stale[DOS_ROWS];
    int term_rows = DOS_ROWS;  // the terminal's size when last drawn in full
    int term_cols = DOS_COLS;
    // The rows the core draws on (front_screen_size): 25, or fewer on a
    // lower terminal.
    int rows_used = DOS_ROWS;
    // Lower than rows_used or narrower than 80 columns: everything goes
    // through the grid and the part that fits is drawn at each flush.
    bool clipped = false;
    // The terminal's cursor; at_row -1 when unknown (a scroll region change,
    // an insert-line, the last column of a terminal that wraps at once).
    // at_col is term_cols after the last column of a terminal that wraps
    // only when the next cell comes: a carriage return still goes to the
    // start of that row.
    int at_row = -1;
    int at_col = 0;
    uint8_t at_attr = ATTR_UNKNOWN;
};
extern TermOutput term_output;

// The output buffer.
void out_bytes(const char* bytes, int count);
void out_cap(const char* cap);               // a capability string, padding applied
void out_cap_n(const char* cap, int count);  // repeated
void out_send();                             // one write of all gathered bytes
int out_cap_length(const char* cap);

// Parameterised strings of the terminal, made once and kept.
const char* cup_to(int row, int col);
const char* cap_n(const char* cap, int n);
// Forgets them (the capabilities changed).
void term_strings_forget();
// Whether "\n" only moves down: the tty adds no carriage return.
extern bool newline_moves_down;

// What a byte looks like on this terminal: its bytes in the locale.
struct GlyphBytes {
    uint8_t length;
    char bytes[7];
};
extern GlyphBytes glyph_bytes[256];

// Sets the terminal's attribute.
void emit_attr(uint8_t attr);
// Puts the terminal's cursor on the cell by the shortest sequence known.
void emit_move(int row, int col);
// Writes grid cells from..to-1 of the row as they stand in the grid.
void emit_cells(int row, int from, int to);
// Writes the row whole from the grid: its text and, where the rest is
// blank, a clear to the end of the row.
void emit_row(int row);
// After writing cell col: where the terminal's cursor is now.
void note_cell_written(int row, int col);

// Typing inside a row: sends the run of cells the core wrote at row, col
// (not yet in the grid) as an insert of blank cells and the cells that then
// still differ, when that is shorter. False when it sent nothing.
bool send_run_as_insert(int row, int col, const GridCell* run, int length);
