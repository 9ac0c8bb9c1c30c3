// Gathering the bytes of one update and choosing how to move the cursor.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dos/term_caps.h"
#include "dos/term_output.h"

// term.h defines short names (lines, columns, ...) as macros: it comes last.
#include <term.h>  // tiparm, tputs

TermOutput term_output;
GlyphBytes glyph_bytes[256];
bool newline_moves_down = false;

namespace {

// A full redraw in UTF-8 takes about 7,000 bytes; more than this goes out
// in more than one write.
constexpr int BUFFER_SIZE = 16384;
char buffer[BUFFER_SIZE];
int used = 0;

int put_byte(int c) {
    if (used == BUFFER_SIZE) out_send();
    buffer[used++] = static_cast<char>(c);
    return c;
}

bool padded(const char* cap) {
    return std::strstr(cap, "$<") != nullptr;
}

// Parameterised strings, made once each: tiparm parses the capability on
// every call, which cost as much as the rest of a key's output.
struct Made {
    uint8_t length;  // 0: not made yet
    char text[23];
};
Made cup_made[DOS_ROWS][DOS_COLS + 1];
constexpr int MADE_CAPS = 8;
constexpr int MAX_PARAM = DOS_COLS;
struct MadeCap {
    const char* cap;
    Made made[MAX_PARAM + 1];
};
MadeCap made_caps[MADE_CAPS];

const char* keep(Made& made, const char* text) {
    const size_t length = std::strlen(text);
    if (length == 0 || length >= sizeof made.text) return text;  // rare: made afresh each time
    std::memcpy(made.text, text, length + 1);
    made.length = uint8_t(length);
    return made.text;
}

}  // namespace

void term_strings_forget() {
    std::memset(cup_made, 0, sizeof cup_made);
    std::memset(made_caps, 0, sizeof made_caps);
}

const char* cup_to(int row, int col) {
    if (row < 0 || row >= DOS_ROWS || col < 0 || col > DOS_COLS) {
        return tiparm(term_caps.cup, row, col);
    }
    Made& made = cup_made[row][col];
    if (made.length != 0) return made.text;
    return keep(made, tiparm(term_caps.cup, row, col));
}

const char* cap_n(const char* cap, int n) {
    if (n < 0 || n > MAX_PARAM) return tiparm(cap, n);
    for (MadeCap& entry : made_caps) {
        if (entry.cap == nullptr) entry.cap = cap;
        if (entry.cap != cap) continue;
        Made& made = entry.made[n];
        if (made.length != 0) return made.text;
        return keep(made, tiparm(cap, n));
    }
    return tiparm(cap, n);
}

void out_bytes(const char* bytes, int count) {
    if (used + count > BUFFER_SIZE) out_send();
    std::memcpy(buffer + used, bytes, size_t(count));
    used += count;
}

void out_cap(const char* cap) {
    if (cap == nullptr) return;
    if (padded(cap)) {
        tputs(cap, 1, put_byte);
    } else {
        out_bytes(cap, int(std::strlen(cap)));
    }
}

void out_cap_n(const char* cap, int count) {
    for (int i = 0; i < count; ++i) out_cap(cap);
}

int out_cap_length(const char* cap) {
    return cap == nullptr ? 0 : int(std::strlen(cap));
}

void out_send() {
    const int fd = dos_tty.out_fd;
    int sent = 0;
    while (sent < used) {
        const ssize_t n = write(fd, buffer + sent, size_t(used - sent));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the terminal is gone: the key wait finds out
        sent += int(n);
    }
    used = 0;
}

void emit_attr(uint8_t attr) {
    TermOutput& out = term_output;
    if (out.at_attr == attr) return;
    if (attr == ATTR_REVERSE) {
        out_cap(term_caps.rev);
    } else {
        out_cap(term_caps.sgr0);
    }
    out.at_attr = attr;
}

namespace {

constexpr int NO_WAY = 1 << 20;

// The cost of reaching `col` on the cursor's row by writing again the cells
// in between, which only works where the terminal shows the grid and in the
// attribute the terminal has set.
int rewrite_cost(int row, int from, int to) {
    const TermOutput& out = term_output;
    if (out.clipped || out.stale[row] || to > DOS_COLS) return NO_WAY;
    int cost = 0;
    for (int col = from; col < to; ++col) {
        const GridCell cell = out.grid[row][col];
        if (cell.attr != out.at_attr) return NO_WAY;
        cost += glyph_bytes[cell.byte].length;
    }
    return cost;
}

enum MoveWay {
    MOVE_ABSOLUTE,
    MOVE_HOME,
    MOVE_REWRITE,
    MOVE_RIGHT_PARM,
    MOVE_RIGHT_ONE,
    MOVE_LEFT_PARM,
    MOVE_LEFT_ONE,
    MOVE_COLUMN,
    MOVE_CR,
    MOVE_CR_REWRITE,
    MOVE_CR_RIGHT,
    MOVE_UP,
    MOVE_DOWN,
    MOVE_CR_DOWN
};

struct Choice {
    MoveWay way = MOVE_ABSOLUTE;
    int cost = NO_WAY;
    void offer(MoveWay w, int c) {
        if (c < cost) {
            way = w;
            cost = c;
        }
    }
};

}  // namespace

namespace {

// From the start of the cursor's row by a carriage return: there, or on by
// writing the cells again, or by moving right.
void offer_from_row_start(Choice& best, int row, int col) {
    const TermCaps& caps = term_caps;
    const int cr = out_cap_length(caps.cr);
    if (col == 0) best.offer(MOVE_CR, cr);
    if (col > 0 && col <= 4) best.offer(MOVE_CR_REWRITE, cr + rewrite_cost(row, 0, col));
    if (col > 0 && caps.cuf) best.offer(MOVE_CR_RIGHT, cr + out_cap_length(cap_n(caps.cuf, col)));
}

// About to wrap: only a carriage return (or a column address) is sure to
// stay on the row; a relative move counts from a column terminals disagree
// on.
void offer_after_last_column(Choice& best, int row, int col) {
    const TermOutput& out = term_output;
    const TermCaps& caps = term_caps;
    if (out.at_row == row && caps.cr) offer_from_row_start(best, row, col);
    if (out.at_row == row && caps.hpa)
        best.offer(MOVE_COLUMN, out_cap_length(cap_n(caps.hpa, col)));
    if (out.at_row == row - 1 && col == 0 && caps.cr && newline_moves_down)
        best.offer(MOVE_CR_DOWN, out_cap_length(caps.cr) + 1);
}

// Along the cursor's row: right or left, from the row's start, or to the
// column by its address.
void offer_along_row(Choice& best, int row, int col) {
    const TermOutput& out = term_output;
    const TermCaps& caps = term_caps;
    const int distance = col - out.at_col;
    if (distance > 0) {
        if (distance <= 4) best.offer(MOVE_REWRITE, rewrite_cost(row, out.at_col, col));
        if (caps.cuf1 && distance <= 4)
            best.offer(MOVE_RIGHT_ONE, distance * out_cap_length(caps.cuf1));
        if (caps.cuf) best.offer(MOVE_RIGHT_PARM, out_cap_length(cap_n(caps.cuf, distance)));
    } else {
        if (caps.cub1 && -distance <= 4)
            best.offer(MOVE_LEFT_ONE, -distance * out_cap_length(caps.cub1));
        if (caps.cub) best.offer(MOVE_LEFT_PARM, out_cap_length(cap_n(caps.cub, -distance)));
        if (caps.cr) offer_from_row_start(best, row, col);
    }
    if (caps.hpa) best.offer(MOVE_COLUMN, out_cap_length(cap_n(caps.hpa, col)));
}

// To the row above in the same column, or to the row below.
void offer_next_row(Choice& best, int row, int col) {
    const TermOutput& out = term_output;
    const TermCaps& caps = term_caps;
    if (out.at_row == row + 1 && out.at_col == col && caps.cuu1) {
        best.offer(MOVE_UP, out_cap_length(caps.cuu1));
    } else if (out.at_row == row - 1 && out.at_row >= 0 && newline_moves_down) {
        // The next row by a line feed (never at the bottom: row is on the screen).
        if (col == out.at_col) best.offer(MOVE_DOWN, 1);
        if (col == 0 && caps.cr) best.offer(MOVE_CR_DOWN, out_cap_length(caps.cr) + 1);
    }
}

// Sends the chosen move. tiparm's result lives in a static buffer: the
// chosen string is made again.
void send_move(MoveWay way, int row, int col) {
    TermOutput& out = term_output;
    const TermCaps& caps = term_caps;
    switch (way) {
        case MOVE_ABSOLUTE: out_cap(cup_to(row, col)); break;
        case MOVE_HOME: out_cap(caps.home); break;
        case MOVE_REWRITE: emit_cells(row, out.at_col, col); break;
        case MOVE_RIGHT_ONE: out_cap_n(caps.cuf1, col - out.at_col); break;
        case MOVE_RIGHT_PARM: out_cap(cap_n(caps.cuf, col - out.at_col)); break;
        case MOVE_LEFT_ONE: out_cap_n(caps.cub1, out.at_col - col); break;
        case MOVE_LEFT_PARM: out_cap(cap_n(caps.cub, out.at_col - col)); break;
        case MOVE_COLUMN: out_cap(cap_n(caps.hpa, col)); break;
        case MOVE_CR: out_cap(caps.cr); break;
        case MOVE_CR_REWRITE:
            out_cap(caps.cr);
            out.at_col = 0;
            emit_cells(row, 0, col);
            break;
        case MOVE_CR_RIGHT:
            out_cap(caps.cr);
            out_cap(cap_n(caps.cuf, col));
            break;
        case MOVE_UP: out_cap(caps.cuu1); break;
        case MOVE_DOWN: out_bytes("\n", 1); break;
        case MOVE_CR_DOWN:
            out_cap(caps.cr);
            out_bytes("\n", 1);
            break;
    }
}

}  // namespace

void emit_move(int row, int col) {
    TermOutput& out = term_output;
    if (out.at_row == row && out.at_col == col) return;
    if (!term_caps.msgr && out.at_attr != ATTR_NORMAL) emit_attr(ATTR_NORMAL);
    Choice best;
    best.offer(MOVE_ABSOLUTE, out_cap_length(cup_to(row, col)));
    if (row == 0 && col == 0 && term_caps.home)
        best.offer(MOVE_HOME, out_cap_length(term_caps.home));
    if (out.at_col >= out.term_cols) {
        offer_after_last_column(best, row, col);
    } else if (out.at_row == row) {
        offer_along_row(best, row, col);
    } else {
        offer_next_row(best, row, col);
    }
    send_move(best.way, row, col);
    out.at_row = row;
    out.at_col = col;
}

void note_cell_written(int row, int col) {
    TermOutput& out = term_output;
    if (col + 1 < out.term_cols || term_caps.xenl) {
        out.at_row = row;
        out.at_col = col + 1;
    } else {
        out.at_row = -1;  // at the right edge: wrapped, or stuck there
    }
}

void emit_cells(int row, int from, int to) {
    TermOutput& out = term_output;
    if (row >= out.term_rows) return;
    if (to > out.term_cols) to = out.term_cols;
    // Writing the bottom-right cell of a terminal that wraps at once would
    // scroll the whole screen: that one cell is left out.
    if (row == out.term_rows - 1 && to == out.term_cols && term_caps.am && !term_caps.xenl) {
        --to;
    }
    if (from >= to) return;
    emit_move(row, from);
    for (int col = from; col < to; ++col) {
        const GridCell cell = out.grid[row][col];
        emit_attr(cell.attr);
        const GlyphBytes& glyph = glyph_bytes[cell.byte];
        out_bytes(glyph.bytes, glyph.length);
    }
    note_cell_written(row, to - 1);
}

void emit_row(int row) {
    TermOutput& out = term_output;
    if (row >= out.term_rows) return;
    int end = DOS_COLS;
    while (end > 0 && out.grid[row][end - 1] == BLANK_CELL) --end;
    const int visible = out.term_cols < DOS_COLS ? out.term_cols : DOS_COLS;
    if (term_caps.el != nullptr && end < visible) {
        emit_cells(row, 0, end);
        emit_move(row, end);
        emit_attr(ATTR_NORMAL);
        out_cap(term_caps.el);
    } else {
        emit_cells(row, 0, visible);
    }
    out.stale[row] = false;
}
