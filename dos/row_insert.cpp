// Typing inside a row. curses sends insert-character only when the new
// characters end the row, so each key typed in front of text would rewrite
// the rest of the row. Before an update, a row that now reads as its old
// self with a few cells pushed right gets the terminal's own insert, and
// curses is told what the terminal shows after it; curses then writes only
// the new characters (and whatever else differs) as usual.
#include <curses.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cwchar>

#include "dos/curses_screen.h"

// term.h defines short names (lines, columns, ...) as macros: it comes last.
#include <term.h>

namespace {

constexpr int MAX_INSERT = 16;  // what typeahead may bring between two updates
// A shift that saves fewer cells than this costs about what curses' rewrite
// costs, so it is left to curses.
constexpr int MIN_SAVED = 6;
constexpr int MAX_COLS = 1024;

struct Cell {
    wchar_t glyph;
    attr_t attrs;
    bool operator==(const Cell&) const = default;
};

using RawRow = std::array<cchar_t, MAX_COLS + 1>;

// Plain text cells only: one column wide, normal video. Anything else (the
// mode line, glyphs of another width) is left to curses.
bool read_plain_row(WINDOW* win, int row, int count, RawRow& raw, Cell* cells) {
    if (mvwin_wchnstr(win, row, 0, raw.data(), count) == ERR) return false;
    for (int col = 0; col < count; ++col) {
        wchar_t text[CCHARW_MAX + 1] = {};
        attr_t attrs = 0;
        short pair = 0;
        getcchar(&raw[col], text, &attrs, &pair, nullptr);
        if (text[1] != L'\0' || text[0] < L' ' || text[0] > L'~') return false;
        cells[col] = {text[0], attrs & A_ATTRIBUTES};
        if (cells[col].attrs != A_NORMAL || pair != 0) return false;
    }
    return true;
}

// How many cells the terminal would not have to be sent again if the old
// row's cells from `first` on moved right by `shift`: those that then show
// what the new row wants there and do not show it now.
int cells_saved(const Cell* old_row, const Cell* new_row, int first, int shift, int width) {
    int saved = 0;
    for (int col = first + shift; col < width; ++col) {
        const Cell& moved = old_row[col - shift];
        if (!(moved == new_row[col])) break;
        if (!(old_row[col] == new_row[col]) && moved.glyph != L' ') ++saved;
    }
    return saved;
}

// curses has sent everything by the end of each update, and nothing goes
// out through it between updates, so these bytes go straight to the
// terminal in their place.
int put_byte(int c) {
    return std::fputc(c, curses_screen.out);
}

void send(const char* sequence) {
    tputs(sequence, 1, put_byte);
}

// A capability the terminal really has: some entries give an empty string
// (an insert character that only works inside insert mode).
bool usable(const char* cap) {
    return cap != nullptr && cap != reinterpret_cast<const char*>(-1) && cap[0] != '\0';
}

bool can_insert() {
    return usable(cursor_address) && (usable(parm_ich) || usable(insert_character));
}

// Inserts `count` blanks at row, col. curses keeps its cursor where the
// last update left it, so the cursor goes back there when it had to move.
void send_insert(int row, int col, int count, int cursor_row, int cursor_col) {
    const bool away = row != cursor_row || col != cursor_col;
    if (away) send(tiparm(cursor_address, row, col));
    if (usable(parm_ich) && !(count == 1 && usable(insert_character))) {
        send(tiparm(parm_ich, count));
    } else {
        for (int i = 0; i < count; ++i) send(insert_character);
    }
    if (away) send(tiparm(cursor_address, cursor_row, cursor_col));
    std::fflush(curses_screen.out);
}

}  // namespace

void send_row_insertions() {
    if (!curses_screen.open || terminal_resized() || is_cleared(curscr)) return;
    if (LINES < DOS_ROWS || COLS < DOS_COLS || COLS > MAX_COLS) return;
    if (!can_insert()) return;
    WINDOW* pad = curses_screen.pad;
    // Where the terminal's cursor is: curses leaves it at curscr's cursor
    // after each update. Reading curscr moves that, so it is put back below.
    const int at_row = getcury(curscr);
    const int at_col = getcurx(curscr);
    static RawRow raw_row;  // cells as curses holds them: last read, curscr's row
    std::array<Cell, MAX_COLS> old_row;
    std::array<Cell, DOS_COLS> new_row;
    cchar_t blank;
    setcchar(&blank, L" ", A_NORMAL, 0, nullptr);
    for (int row = 0; row < DOS_ROWS; ++row) {
        if (!is_linetouched(pad, row)) continue;
        if (!read_plain_row(pad, row, DOS_COLS, raw_row, new_row.data())) continue;
        if (!read_plain_row(curscr, row, COLS, raw_row, old_row.data())) continue;
        int first = 0;
        while (first < DOS_COLS && old_row[first] == new_row[first]) ++first;
        int best_shift = 0;
        int best_saved = MIN_SAVED - 1;
        for (int shift = 1; shift <= MAX_INSERT && first + shift < DOS_COLS; ++shift) {
            const int saved = cells_saved(old_row.data(), new_row.data(), first, shift, DOS_COLS);
            if (saved > best_saved) {
                best_saved = saved;
                best_shift = shift;
            }
        }
        if (best_shift == 0) continue;

        send_insert(row, first, best_shift, at_row, at_col);
        // What the terminal shows now: the rest moved right, the cells
        // pushed past the edge gone, blanks in the gap.
        std::copy_backward(raw_row.begin() + first, raw_row.begin() + COLS - best_shift,
                           raw_row.begin() + COLS);
        std::fill_n(raw_row.begin() + first, best_shift, blank);
        mvwadd_wchnstr(curscr, row, 0, raw_row.data(), COLS);
    }
    wmove(curscr, at_row, at_col);
}
