/*
 * Keeps one global grid of character cells, at most GRID_MAX_ROWS by GRID_MAX_COLS, that the
 * terminal's output calls write into. grid_move and grid_set_color set where and in what colour
 * the next byte goes, grid_putc and the clear calls write cells, and grid_invert flips a cell's
 * inversion. Single-cell writes go through set_cell, which drops positions outside the current
 * size and values already present, and records each real change as a per-row dirty column range
 * plus a bumped version count. Reset, resize and full clears set all_dirty instead of marking
 * ranges.
 */
#include "win/view/cell_grid.h"

#include <algorithm>
#include <cstdio>

#include "core/display/terminal.h"

CellGrid grid;

namespace {

// The cell every clear, reset and resize writes; it compares unequal to any cell holding another
// byte, colour or inversion.
constexpr Cell BLANK = {' ', COLOR_TEXT, false};

bool same(const Cell& a, const Cell& b) {
    return a.byte == b.byte && a.color == b.color && a.inverted == b.inverted;
}

// Writing past the last row, as grid_putc does after wrapping off the bottom, is silently dropped;
// an unchanged cell bumps no version.
void set_cell(int row, int col, Cell value) {
    if (row < 0 || row >= grid.rows || col < 0 || col >= grid.cols) return;
    Cell& cell = grid.cells[row][col];
    if (same(cell, value)) return;
    cell = value;
    grid_mark_dirty(row, col, col + 1);
}

// A colour of zero or below, including the -1 that reset and grid_clear_all leave, means the
// default text colour.
int current_color() {
    return grid.color > 0 ? grid.color : COLOR_TEXT;
}

}  // namespace

// Widens the row's range rather than replacing it: a row marked 5..6 and then 2..3 ends marked
// 2..6. Rows are checked against GRID_MAX_ROWS, not the current size.
void grid_mark_dirty(int row, int from, int to) {
    if (row < 0 || row >= GRID_MAX_ROWS) return;
    ++grid.version;
    grid.dirty_from[row] = int16_t(std::min<int>(grid.dirty_from[row], from));
    grid.dirty_to[row] = int16_t(std::max<int>(grid.dirty_to[row], to));
}

// Dirty ranges start empty, from GRID_MAX_COLS down to 0, so the first mark's min and max become
// the range.
void grid_reset(int rows, int cols) {
    grid.rows = std::clamp(rows, 1, GRID_MAX_ROWS);
    grid.cols = std::clamp(cols, 1, GRID_MAX_COLS);
    grid.out_row = grid.out_col = 0;
    grid.color = -1;
    for (auto& row : grid.cells)
        for (Cell& cell : row) cell = BLANK;
    for (int r = 0; r < GRID_MAX_ROWS; ++r) {
        grid.dirty_from[r] = GRID_MAX_COLS;
        grid.dirty_to[r] = 0;
    }
    grid.all_dirty = true;
}

// The blanking loop runs before rows and cols change, so it tests the old size and clears whatever
// a growing grid brings into view.
void grid_resize(int rows, int cols) {
    rows = std::clamp(rows, 1, GRID_MAX_ROWS);
    cols = std::clamp(cols, 1, GRID_MAX_COLS);
    // Cells outside the old size may hold what an older, larger size showed.
    for (int r = 0; r < GRID_MAX_ROWS; ++r)
        for (int c = 0; c < GRID_MAX_COLS; ++c)
            if (r >= grid.rows || c >= grid.cols) grid.cells[r][c] = BLANK;
    grid.rows = rows;
    grid.cols = cols;
    grid.all_dirty = true;
    ++grid.version;
}

void grid_move(int row, int col) {
    grid.out_row = row;
    grid.out_col = col;
}

void grid_set_color(int color) {
    grid.color = color;
}

// Byte 8 steps back only from column 2 or later, and byte 13 returns to column 0 of the same row;
// neither writes a cell.
void grid_putc(int c) {
    c &= 0xFF;
    if (c == 8) {
        if (grid.out_col >= 2) --grid.out_col;
        return;
    }
    if (c == 13) {
        grid.out_col = 0;
        return;
    }
    set_cell(grid.out_row, grid.out_col,
             Cell{static_cast<unsigned char>(c), uint8_t(current_color()), false});
    // Writing the last column wraps to column 0 of the next row, which may lie past the grid.
    if (grid.out_col + 1 >= grid.cols) {
        grid.out_col = 0;
        ++grid.out_row;
    } else {
        ++grid.out_col;
    }
}

// Negative columns start from 0; a row outside the grid is ignored by set_cell.
void grid_clear_eol() {
    for (int col = std::max(grid.out_col, 0); col < grid.cols; ++col)
        set_cell(grid.out_row, col, BLANK);
}

void grid_clear_eop() {
    for (int row = std::max(grid.out_row, 0); row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col) set_cell(row, col, BLANK);
}

void grid_clear_all() {
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col) grid.cells[row][col] = BLANK;
    grid.color = -1;
    grid.all_dirty = true;
    ++grid.version;
}

void grid_invert(int row, int col) {
    if (row < 0 || row >= grid.rows || col < 0 || col >= grid.cols) return;
    Cell cell = grid.cells[row][col];
    cell.inverted = !cell.inverted;
    set_cell(row, col, cell);
}

// Bytes below 32 or above 126 are written as \xNN; each colour line holds the colour digit, or i
// for an inverted cell.
std::string grid_dump(int caret_row, int caret_col, bool caret_shown, const char* title) {
    std::string out;
    char line[512];
    std::snprintf(line, sizeof line, "rows %d cols %d caret %d %d %s\ntitle %s\n", grid.rows,
                  grid.cols, caret_row, caret_col, caret_shown ? "shown" : "hidden",
                  title ? title : "");
    out += line;
    for (int r = 0; r < grid.rows; ++r) {
        out += "text ";
        for (int c = 0; c < grid.cols; ++c) {
            const unsigned char b = grid.cells[r][c].byte;
            if (b < 32 || b >= 127) {
                std::snprintf(line, sizeof line, "\\x%02X", b);
                out += line;
            } else {
                out += char(b);
            }
        }
        out += '\n';
    }
    for (int r = 0; r < grid.rows; ++r) {
        out += "color ";
        for (int c = 0; c < grid.cols; ++c) {
            const Cell& cell = grid.cells[r][c];
            out += cell.inverted ? 'i' : char('0' + cell.color);
        }
        out += '\n';
    }
    return out;
}
