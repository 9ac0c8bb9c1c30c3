// Output: the core's terminal operations, each sent straight to the
// terminal as the shortest sequence its capabilities allow, gathered into
// one write per update. Cells the core writes one after another on a row
// are held as a run until something else comes, so that a run that is the
// old row pushed right can go out as an insert (row_insert.cpp).
#include <sys/ioctl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "core/display/cp437.h"
#include "core/display/front_end.h"
#include "core/display/terminal.h"
#include "core/text/utf8.h"
#include "dos/dos_tty.h"
#include "dos/term_caps.h"
#include "dos/term_output.h"

// term.h defines short names (lines, columns, ...) as macros: it comes last.
#include <term.h>  // tiparm, tigetnum

namespace {

// The output position, which term_putc moves and the core's cursor does not.
int out_row = 0;
int out_col = 0;
uint8_t text_attr = ATTR_NORMAL;

// The run: cells written left to right on one row, not yet sent or in the grid.
int run_row = 0;
int run_col = 0;
int run_length = 0;
GridCell run[DOS_COLS];

// Whether anything was drawn since the last flush: a flush with nothing new
// and the cursor where it was costs nothing (the core flushes and waits
// several times per key).
bool drawn = true;

// Whether the terminal shows less than the core draws: then everything goes
// through the grid. Between a resize and the core taking in the new size
// this keeps rows the terminal no longer has from being addressed.
void note_clipping() {
    TermOutput& out = term_output;
    out.clipped = out.term_rows < out.rows_used || out.term_cols < DOS_COLS;
}

// Whether an operation goes to the terminal now, or only to the grid for
// the row to be written whole at the flush.
bool direct(int row) {
    return !term_output.clipped && !term_output.stale[row];
}

void end_run() {
    if (run_length == 0) return;
    const int row = run_row;
    const int col = run_col;
    const int length = run_length;
    run_length = 0;
    GridCell* cells = term_output.grid[row];
    if (direct(row)) {
        if (!send_run_as_insert(row, col, run, length)) {
            // Cells that already show what is wanted at either end of the
            // run are not sent again.
            int first = 0;
            int end = length;
            while (first < end && cells[col + first] == run[first]) ++first;
            while (end > first && cells[col + end - 1] == run[end - 1]) --end;
            std::copy(run, run + length, cells + col);
            if (first < end) emit_cells(row, col + first, col + end);
            return;
        }
    } else {
        term_output.stale[row] = true;
    }
    std::copy(run, run + length, cells + col);
}

void put_cell(int row, int col, int byte) {
    if (!dos_tty.open || row < 0 || row >= DOS_ROWS || col < 0 || col >= DOS_COLS) return;
    drawn = true;
    if (run_length > 0 && (row != run_row || col != run_col + run_length)) end_run();
    if (run_length == 0) {
        run_row = row;
        run_col = col;
    }
    run[run_length++] = GridCell{uint8_t(byte), text_attr};
}

// Every row in the band top..bottom written whole at the next flush.
void mark_stale(int top, int bottom) {
    for (int row = top; row <= bottom; ++row) term_output.stale[row] = true;
}

// The grid's rows top..bottom move up (n > 0) or down (n < 0), rows that
// appear blank; a row that is still to be written goes along with its cells.
void shift_grid(int top, int bottom, int n) {
    TermOutput& out = term_output;
    const int count = std::abs(n);
    if (n > 0) {
        for (int row = top; row <= bottom - count; ++row) {
            std::copy(std::begin(out.grid[row + count]), std::end(out.grid[row + count]),
                      out.grid[row]);
            out.stale[row] = out.stale[row + count];
        }
        for (int row = bottom - count + 1; row <= bottom; ++row) {
            std::fill(std::begin(out.grid[row]), std::end(out.grid[row]), BLANK_CELL);
            out.stale[row] = false;
        }
    } else {
        for (int row = bottom; row >= top + count; --row) {
            std::copy(std::begin(out.grid[row - count]), std::end(out.grid[row - count]),
                      out.grid[row]);
            out.stale[row] = out.stale[row - count];
        }
        for (int row = top; row < top + count; ++row) {
            std::fill(std::begin(out.grid[row]), std::end(out.grid[row]), BLANK_CELL);
            out.stale[row] = false;
        }
    }
}

void emit_lines(const char* one, const char* parm, int n) {
    if (parm != nullptr && !(n == 1 && one != nullptr)) {
        out_cap(cap_n(parm, n));
    } else {
        out_cap_n(one, n);
    }
}

// The ways the terminal can move a band of rows. Insert/delete line work on
// the rows from the cursor's down to the bottom of the terminal, so a band
// that ends higher up is fenced in by a scrolling region or put right by the
// opposite operation below it.
bool has_line_ops(bool insert) {
    const TermCaps& caps = term_caps;
    return insert ? (caps.il1 || caps.il) : (caps.dl1 || caps.dl);
}

void insert_at(int row, int n) {
    emit_move(row, 0);
    emit_lines(term_caps.il1, term_caps.il, n);
}

void delete_at(int row, int n) {
    emit_move(row, 0);
    emit_lines(term_caps.dl1, term_caps.dl, n);
}

// Sends the move of rows top..bottom up (n > 0) or down (n < 0) by |n|; false
// when the terminal has no way to, and nothing was sent.
bool send_scroll(int top, int bottom, int n) {
    TermOutput& out = term_output;
    const TermCaps& caps = term_caps;
    const int count = std::abs(n);
    const bool up = n > 0;
    const bool line_ops = has_line_ops(true) && has_line_ops(false);
    const bool to_bottom = bottom == out.term_rows - 1;
    if (to_bottom && has_line_ops(!up)) {
        emit_attr(ATTR_NORMAL);
        if (up) {
            delete_at(top, count);
        } else {
            insert_at(top, count);
        }
    } else if (line_ops) {
        // The row leaving at one edge of the band is taken out or put in at
        // the other, so the rows below the band end where they were.
        emit_attr(ATTR_NORMAL);
        if (up) {
            delete_at(top, count);
            insert_at(bottom - count + 1, count);
        } else {
            delete_at(bottom - count + 1, count);
            insert_at(top, count);
        }
    } else if (caps.csr && (up ? caps.ind : caps.ri)) {
        emit_attr(ATTR_NORMAL);
        out_cap(tiparm(caps.csr, top, bottom));
        out.at_row = -1;  // where a new region leaves the cursor varies
        emit_move(up ? bottom : top, 0);
        out_cap_n(up ? caps.ind : caps.ri, count);
        out_cap(tiparm(caps.csr, 0, out.term_rows - 1));
    } else {
        return false;
    }
    out.at_row = -1;
    return true;
}

// Rows top..bottom move up (n > 0) or down (n < 0); the rows that appear
// are blank in normal video.
void scroll_band(int top, int bottom, int n) {
    top = std::max(top, 0);
    bottom = std::min(bottom, DOS_ROWS - 1);
    if (!dos_tty.open || top >= bottom || n == 0) return;
    end_run();
    drawn = true;
    TermOutput& out = term_output;
    if (std::abs(n) > bottom - top) {
        for (int row = top; row <= bottom; ++row) {
            std::fill(std::begin(out.grid[row]), std::end(out.grid[row]), BLANK_CELL);
        }
        mark_stale(top, bottom);
        return;
    }
    shift_grid(top, bottom, n);
    if (out.clipped || !send_scroll(top, bottom, n)) mark_stale(top, bottom);
}

}  // namespace

// What the terminal reports beats what its terminfo entry says.
void read_terminal_size(int* rows, int* cols) {
    winsize size{};
    if (ioctl(fileno(dos_tty.out), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        *rows = size.ws_row;
        *cols = size.ws_col;
        return;
    }
    *rows = tigetnum("lines") > 0 ? tigetnum("lines") : 24;
    *cols = tigetnum("cols") > 0 ? tigetnum("cols") : 80;
}

void screen_choose_glyphs(bool utf8) {
    for (int b = 0; b < int(std::size(glyph_bytes)); ++b) {
        const char32_t glyph = cp437_glyphs[size_t(b)];
        GlyphBytes& out = glyph_bytes[b];
        std::memset(&out, 0, sizeof out);
        if (b >= 32 && b < 127) {
            out.length = 1;
            out.bytes[0] = char(b);
        } else if (utf8) {
            out.length = uint8_t(utf8_encode(glyph, out.bytes));
        } else {
            const int single = std::wctob(static_cast<wint_t>(glyph));
            // The locale has no such character: never send raw bytes.
            out.length = 1;
            out.bytes[0] = single != EOF && single >= 32 && single != 127 ? char(single) : '?';
        }
    }
}

bool screen_size_changed() {
    int rows = 0;
    int cols = 0;
    read_terminal_size(&rows, &cols);
    return rows != term_output.term_rows || cols != term_output.term_cols;
}

wchar_t screen_glyph(int byte) {
    const char32_t glyph = cp437_glyphs[size_t(byte & 0xFF)];
    const GlyphBytes& shown = glyph_bytes[byte & 0xFF];
    if (shown.length == 1 && shown.bytes[0] == '?' && glyph != U'?') return L'?';
    return static_cast<wchar_t>(glyph);
}

ScreenCell screen_cell(int row, int col) {
    end_run();
    const GridCell cell = term_output.grid[row][col];
    return {screen_glyph(cell.byte), cell.attr == ATTR_REVERSE};
}

void screen_show() {
    if (!dos_tty.open) return;
    end_run();
    TermOutput& out = term_output;
    const int row = std::clamp<int>(cursor_row, 0, std::min(DOS_ROWS, out.term_rows) - 1);
    const int col = std::clamp<int>(cursor_col, 0, std::min(DOS_COLS, out.term_cols) - 1);
    if (!drawn && out.at_row == row && out.at_col == col) return;
    for (int r = 0; r < DOS_ROWS; ++r) {
        if (out.stale[r]) emit_row(r);
    }
    emit_move(row, col);
    out_send();
    drawn = false;
}

void screen_repaint() {
    if (!dos_tty.open) return;
    end_run();
    TermOutput& out = term_output;
    read_terminal_size(&out.term_rows, &out.term_cols);
    note_clipping();
    out.at_attr = ATTR_UNKNOWN;
    emit_attr(ATTR_NORMAL);
    // The scrolling region is the whole screen again after a resize.
    if (term_caps.csr) out_cap(tiparm(term_caps.csr, 0, out.term_rows - 1));
    out.at_row = -1;
    if (term_caps.clear != nullptr) {
        out_cap(term_caps.clear);
        out.at_row = 0;
        out.at_col = 0;
        for (int row = 0; row < DOS_ROWS; ++row) {
            const bool blank = std::all_of(std::begin(out.grid[row]), std::end(out.grid[row]),
                                           [](GridCell cell) { return cell == BLANK_CELL; });
            out.stale[row] = !blank;
        }
    } else {
        mark_stale(0, DOS_ROWS - 1);
    }
    drawn = true;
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
    if (!dos_tty.open || out_row < 0 || out_row >= DOS_ROWS || out_col >= DOS_COLS) return;
    end_run();
    const int row = out_row;
    const int from = std::max(out_col, 0);
    GridCell* cells = term_output.grid[row];
    const GridCell blank{' ', text_attr};
    if (direct(row)) {
        int first = from;  // cells that already are blank need nothing
        while (first < DOS_COLS && cells[first] == blank) ++first;
        if (first == DOS_COLS) return;
        drawn = true;
        std::fill(cells + first, cells + DOS_COLS, blank);
        if (text_attr == ATTR_NORMAL && term_caps.el != nullptr) {
            emit_move(row, first);
            emit_attr(ATTR_NORMAL);
            out_cap(term_caps.el);
        } else {
            emit_cells(row, first, DOS_COLS);
        }
        return;
    }
    drawn = true;
    std::fill(cells + from, cells + DOS_COLS, blank);
    term_output.stale[row] = true;
}

void front_clear_eop() {
    if (!dos_tty.open) return;
    end_run();
    const int top = std::clamp<int>(cursor_row, 0, DOS_ROWS - 1);
    TermOutput& out = term_output;
    drawn = true;
    for (int row = top; row < DOS_ROWS; ++row) {
        std::fill(std::begin(out.grid[row]), std::end(out.grid[row]), BLANK_CELL);
    }
    // A wipe from the top means the terminal cannot be trusted: clear it for
    // real, outside the 25 x 80 screen too.
    if (top == 0 && !out.clipped && term_caps.clear != nullptr) {
        emit_attr(ATTR_NORMAL);
        out_cap(term_caps.clear);
        out.at_row = 0;
        out.at_col = 0;
        std::fill(std::begin(out.stale), std::end(out.stale), false);
        return;
    }
    if (!out.clipped && term_caps.ed != nullptr &&
        std::none_of(out.stale + top, out.stale + DOS_ROWS, [](bool s) { return s; })) {
        emit_move(top, 0);
        emit_attr(ATTR_NORMAL);
        out_cap(term_caps.ed);
        return;
    }
    mark_stale(top, DOS_ROWS - 1);
}

void front_set_color(int color) {
    if (color == COLOR_TEXT) text_attr = ATTR_NORMAL;
    if (color == COLOR_MODELINE) text_attr = ATTR_REVERSE;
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

void screen_hand_back() {
    if (term_output.at_attr != ATTR_NORMAL) {
        term_output.at_attr = ATTR_UNKNOWN;
        emit_attr(ATTR_NORMAL);
    }
    out_send();
}

void screen_forget_terminal() {
    term_output.at_row = -1;
    term_output.at_attr = ATTR_UNKNOWN;
}

void screen_use_rows(int rows) {
    term_output.rows_used = rows;
    note_clipping();
}

void screen_start() {
    TermOutput& out = term_output;
    for (auto& row : out.grid) std::fill(std::begin(row), std::end(row), BLANK_CELL);
    std::fill(std::begin(out.stale), std::end(out.stale), false);
    read_terminal_size(&out.term_rows, &out.term_cols);
    note_clipping();
    screen_forget_terminal();
    drawn = true;
}
