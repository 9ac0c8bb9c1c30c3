// The character cells of morvax's window: what every cell holds (a byte and
// its colour pair), the output position of the terminal operations, and which
// cells changed since they were last drawn. The terminal operations write
// here and never draw; the window draws the changed runs when output is
// flushed and repaints any damaged part from here, so a repaint never has to
// run the editor. Nothing here knows about the platform.
#pragma once

#include <cstdint>
#include <string>

constexpr int GRID_MAX_ROWS = 300;  // echo line included
constexpr int GRID_MAX_COLS = 200;
constexpr int GRID_RUN_MAX = 201;  // cells drawn by one text call at most

struct Cell {
    unsigned char byte;
    uint8_t color;  // COLOR_TEXT, COLOR_MODELINE or COLOR_TOUCHED
    bool inverted;  // the drag marker of the mouse
};

// A run of cells of one colour on one row, to be drawn by one text call.
struct CellRun {
    int row;
    int col;
    int length;
    uint8_t color;
    bool inverted;
};

struct CellGrid {
    int rows;
    int cols;
    int out_row;  // where the next character goes
    int out_col;
    int color;  // colour pair selected; -1 none
    Cell cells[GRID_MAX_ROWS][GRID_MAX_COLS];
    int16_t dirty_from[GRID_MAX_ROWS];  // changed columns of each row: [from, to)
    int16_t dirty_to[GRID_MAX_ROWS];
    bool all_dirty;    // the whole view, margins included, must be drawn again
    uint32_t version;  // counts every change of a cell or of the size
};

// The window's grid.
extern CellGrid grid;

void grid_reset(int rows, int cols);
// A new size; the cells both sizes share keep what they show.
void grid_resize(int rows, int cols);

void grid_move(int row, int col);
void grid_set_color(int color);
// One byte at the output position: BS and CR move it, anything else is
// stored and the position moves right, to the next row after the last column.
void grid_putc(int c);
// Blank cells of COLOR_TEXT from the output position to the end of its row.
void grid_clear_eol();
// Every row from the output position's row down.
void grid_clear_eop();
// The whole view blank, to be drawn again whole.
void grid_clear_all();
void grid_invert(int row, int col);

// Calls draw for every run of changed cells, row by row, at most
// GRID_RUN_MAX cells each, and forgets the changes. Returns the runs drawn.
template <typename Draw>
int grid_take_runs(Draw draw);

// The grid as text: a header line, then one line per row with the bytes
// (control bytes and bytes from 128 as "\xHH"), then one line per row of
// colour digits (0 unset, 1 text, 2 mode line, 3 touched; 'i' inverted).
std::string grid_dump(int caret_row, int caret_col, bool caret_shown, const char* title);

void grid_mark_dirty(int row, int from, int to);

template <typename Draw>
int grid_take_runs(Draw draw) {
    int runs = 0;
    for (int r = 0; r < grid.rows; ++r) {
        int c = grid.all_dirty ? 0 : grid.dirty_from[r];
        const int end = grid.all_dirty ? grid.cols : grid.dirty_to[r];
        while (c < end) {
            const Cell& first = grid.cells[r][c];
            int length = 1;
            while (c + length < end && length < GRID_RUN_MAX &&
                   grid.cells[r][c + length].color == first.color &&
                   grid.cells[r][c + length].inverted == first.inverted)
                ++length;
            draw(CellRun{r, c, length, first.color, first.inverted});
            ++runs;
            c += length;
        }
        grid.dirty_from[r] = GRID_MAX_COLS;
        grid.dirty_to[r] = 0;
    }
    grid.all_dirty = false;
    return runs;
}
