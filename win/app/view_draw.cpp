// Drawing the grid on the window: each run of changed cells of one colour is
// one ExtTextOutW call, one glyph per cell at the cell's width; a repaint
// draws the damaged cells from the grid. The caret shows the cursor only
// while the editor waits for input.
#include <algorithm>

#include "core/display/terminal.h"
#include "win/app/front.h"
#include "win/view/cell_grid.h"
#include "win/view/glyphs.h"
#include "win/view/surface.h"

namespace {

void colours_of(const CellRun& run, COLORREF* fg, COLORREF* bg) {
    switch (run.color) {
        case COLOR_MODELINE:
            *fg = front.window_color;
            *bg = front.text_color;
            break;
        case COLOR_TOUCHED:
            *fg = front.touched_color;
            *bg = front.window_color;
            break;
        default:
            *fg = front.text_color;
            *bg = front.window_color;
            break;
    }
    if (run.inverted) std::swap(*fg, *bg);
}

void draw_run(const CellRun& run) {
    wchar_t text[GRID_RUN_MAX];
    INT widths[GRID_RUN_MAX];
    for (int i = 0; i < run.length; ++i) {
        text[i] = glyph_of_byte(grid.cells[run.row][run.col + i].byte);
        widths[i] = front.cell_width;
    }
    COLORREF fg, bg;
    colours_of(run, &fg, &bg);
    SetTextColor(front.dc, fg);
    SetBkColor(front.dc, bg);
    const int x = run.col * front.cell_width;
    const int y = run.row * front.cell_height;
    RECT box = {x, y, x + run.length * front.cell_width, y + front.cell_height};
    ExtTextOutW(front.dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &box, text, UINT(run.length), widths);
    ++front.text_calls;
    front.cells_drawn += run.length;
}

// The strips right of the last column and below the last row.
void fill_margins() {
    RECT client;
    GetClientRect(front.window, &client);
    HBRUSH brush = CreateSolidBrush(front.window_color);
    RECT right = {grid.cols * front.cell_width, 0, client.right, client.bottom};
    RECT below = {0, grid.rows * front.cell_height, client.right, client.bottom};
    if (right.left < right.right) FillRect(front.dc, &right, brush);
    if (below.top < below.bottom) FillRect(front.dc, &below, brush);
    DeleteObject(brush);
}

}  // namespace

void surface_draw_changes() {
    if (!front.ready || IsIconic(front.window)) return;
    if (grid.all_dirty) fill_margins();
    grid_take_runs(draw_run);
}

void paint_window(const RECT& damaged) {
    const int first_row = std::max<int>(damaged.top / front.cell_height, 0);
    const int last_row =
        std::min<int>((damaged.bottom + front.cell_height - 1) / front.cell_height, grid.rows);
    const int first_col = std::max<int>(damaged.left / front.cell_width, 0);
    const int last_col =
        std::min<int>((damaged.right + front.cell_width - 1) / front.cell_width, grid.cols);
    for (int row = first_row; row < last_row; ++row) grid_mark_dirty(row, first_col, last_col);
    fill_margins();
    grid_take_runs(draw_run);
}

void caret_create() {
    front.caret_focus = true;
    front.caret_shown = false;
    CreateCaret(front.window, nullptr, front.cell_width, front.cell_height);
    SetCaretPos(cursor_col * front.cell_width, cursor_row * front.cell_height);
}

void caret_destroy() {
    if (front.caret_shown) HideCaret(front.window);
    front.caret_shown = false;
    front.caret_focus = false;
    DestroyCaret();
}

void caret_show() {
    if (!front.caret_focus || front.caret_shown) return;
    SetCaretPos(cursor_col * front.cell_width, cursor_row * front.cell_height);
    ShowCaret(front.window);
    front.caret_shown = true;
}

void caret_hide() {
    if (!front.caret_focus || !front.caret_shown) return;
    HideCaret(front.window);
    front.caret_shown = false;
}

void surface_beep() {
    ++front.beeps;
    MessageBeep(UINT(-1));
}

bool surface_paint_pending() {
    // The grid repaints without the editor, so only a size change (which
    // queues redraw-display) makes a redisplay pointless.
    MSG message;
    return front.window && PeekMessageW(&message, front.window, WM_SIZE, WM_SIZE, PM_NOREMOVE);
}

void surface_grid_size(int* rows, int* cols) {
    if (!front.window || IsIconic(front.window) || front.cell_width <= 0 ||
        front.cell_height <= 0) {
        *rows = 25;
        *cols = 80;
        return;
    }
    RECT client;
    GetClientRect(front.window, &client);
    *rows = client.bottom / front.cell_height;
    *cols = client.right / front.cell_width;
}
