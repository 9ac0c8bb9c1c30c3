// Output: the terminal operations that draw, on the 25 x 80 pad.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cwchar>
#include <iterator>

#include "core/display/cp437.h"
#include "core/display/front_end.h"
#include "core/display/terminal.h"
#include "dos/curses_screen.h"

namespace {

// The output position, which term_putc moves and the core's cursor does not.
int out_row = 0;
int out_col = 0;
attr_t text_attr = A_NORMAL;  // 07h is normal video, 70h reverse
std::array<wchar_t, std::size(cp437_glyphs)> glyphs;
// What the terminal was last brought up to, so that a show with nothing new
// costs nothing (the core flushes and waits several times per key).
bool pad_changed = true;
int shown_row = -1;
int shown_col = -1;

void put_cell(int row, int col, int byte) {
    if (!curses_screen.open || row < 0 || row >= DOS_ROWS || col < 0 || col >= DOS_COLS) return;
    const wchar_t text[2] = {glyphs[size_t(byte & 0xFF)], L'\0'};
    cchar_t cell;
    setcchar(&cell, text, text_attr, 0, nullptr);
    pad_changed = true;
    // At the bottom-right cell the pad cannot advance its own cursor and
    // says so; the cell is written all the same.
    mvwadd_wch(curses_screen.pad, row, col, &cell);
}

// Rows top..bottom move up (n > 0) or down (n < 0); the rows that appear
// are blank in normal video. The pad's scrolling region keeps it a single
// scroll for curses to send.
void scroll_band(int top, int bottom, int n) {
    top = std::max(top, 0);
    bottom = std::min(bottom, DOS_ROWS - 1);
    if (!curses_screen.open || top >= bottom || n == 0) return;
    WINDOW* pad = curses_screen.pad;
    pad_changed = true;
    if (std::abs(n) > bottom - top) {
        for (int row = top; row <= bottom; ++row) mvwhline(pad, row, 0, ' ' | A_NORMAL, DOS_COLS);
        return;
    }
    wsetscrreg(pad, top, bottom);
    scrollok(pad, TRUE);
    wscrl(pad, n);
    scrollok(pad, FALSE);
    wsetscrreg(pad, 0, DOS_ROWS - 1);
}

}  // namespace

void screen_choose_glyphs(bool utf8) {
    for (int b = 0; b < int(std::size(glyphs)); ++b) {
        const auto glyph = static_cast<wchar_t>(cp437_glyphs[size_t(b)]);
        if (b >= 32 && b < 127) {
            glyphs[size_t(b)] = static_cast<wchar_t>(b);
        } else if (utf8 || std::wctob(glyph) != EOF) {
            glyphs[size_t(b)] = glyph;
        } else {
            glyphs[size_t(b)] = L'?';  // the locale has no such character: never send raw bytes
        }
    }
}

void screen_show() {
    if (!curses_screen.open) return;
    const int rows = std::min(LINES, DOS_ROWS);
    const int cols = std::min(COLS, DOS_COLS);
    if (rows <= 0 || cols <= 0) return;
    const int row = std::clamp<int>(cursor_row, 0, DOS_ROWS - 1);
    const int col = std::clamp<int>(cursor_col, 0, DOS_COLS - 1);
    if (!pad_changed && row == shown_row && col == shown_col && !terminal_resized()) return;
    send_row_insertions();
    wmove(curses_screen.pad, row, col);
    pnoutrefresh(curses_screen.pad, 0, 0, 0, 0, rows - 1, cols - 1);
    doupdate();
    pad_changed = false;
    shown_row = row;
    shown_col = col;
}

void screen_repaint() {
    if (!curses_screen.open) return;
    touchwin(curses_screen.pad);
    clearok(curscr, TRUE);
    pad_changed = true;
    screen_show();
}

void front_move(int row, int col) {
    out_row = row;
    out_col = col;
}

void front_putc(int c) {
    c &= 0xFF;
    if (c == 8) {
        if (out_col >= 2) --out_col;
        return;
    }
    if (c == 13) {
        out_col = 0;
        return;
    }
    put_cell(out_row, out_col, c);
    if (out_col + 1 >= screen_cols) {
        ++out_row;
        out_col = 0;
    } else {
        ++out_col;
    }
}

void front_clear_eol() {
    for (int col = out_col; col < screen_cols; ++col) put_cell(out_row, col, ' ');
}

void front_clear_eop() {
    // A wipe from the top means the terminal cannot be trusted: clear it for real.
    if (cursor_row == 0 && curses_screen.open) clearok(curscr, TRUE);
    if (cursor_row == DOS_ROWS - 1) {
        front_move(cursor_row, 0);
        front_clear_eol();
        return;
    }
    scroll_band(cursor_row, DOS_ROWS - 1, DOS_ROWS - cursor_row);
}

void front_set_color(int color) {
    if (color == COLOR_TEXT) text_attr = A_NORMAL;
    if (color == COLOR_MODELINE) text_attr = A_REVERSE;
    // COLOR_TOUCHED keeps the attribute it finds
}

void front_insert_lines(int top, int bottom, int n) {
    scroll_band(top, bottom, -n);
}

void front_delete_lines(int top, int bottom, int n) {
    scroll_band(top, bottom, n);
}

void front_flush() {
    screen_show();
}

// The DOS screen has no sound: the core shows its message instead.
bool front_beep() {
    return false;
}
