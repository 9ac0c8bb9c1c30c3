// The two screens, drawing into the virtual one, and sending one row of it
// to the terminal.
#include <algorithm>
#include <cstring>

#include "core/display/screen_rows.h"
#include "core/display/display_build.h"
#include "core/display/redisplay.h"
#include "core/display/terminal.h"
#include "core/text/chars.h"
#include "core/text/records.h"

ScreenRow virtual_screen[SCREEN_MAX_ROWS];
ScreenRow physical_screen[SCREEN_MAX_ROWS];
ScreenRow blank_row;
int32_t row_shift = 0;

namespace {

constexpr int CLEAR_COST = 2;  // characters a clear to end of row is worth

int draw_row = 0;
int32_t draw_col = 0;  // negative while a shifted row is drawn

int32_t next_tab_stop(int32_t column) {
    return (column | 7) + 1;
}

// One character at draw_col. tab_base is the number of columns left of
// column 0 (row_shift on the shifted row), so tab stops keep their places.
void put_cell(int c, int32_t tab_base) {
    ScreenRow& row = virtual_screen[draw_row];
    const int cols = row_width();
    if (draw_col >= cols) {
        row.text[cols - 1] = '$';
    } else if (c == '\t') {
        do {
            put_cell(' ', tab_base);
        } while (((tab_base + draw_col) & 7) != 0 && draw_col < cols);
    } else if (is_control(c)) {
        put_cell('^', tab_base);
        put_cell(c ^ 0x40, tab_base);
    } else {
        if (draw_col >= 0) row.text[draw_col] = static_cast<unsigned char>(c);
        ++draw_col;
    }
}

// Copies the plain characters (no tab, no control character) at the start
// of text that fit in the row at draw_col straight into it; returns how many.
// Everything else takes the cell-by-cell path.
int32_t copy_plain(const unsigned char* text, int32_t n) {
    const int32_t room = row_width() - draw_col;
    if (draw_col < 0 || room <= 0) return 0;
    const int32_t limit = std::min(n, room);
    int32_t run = 0;
    while (run < limit && text[run] != '\t' && !is_control(text[run])) ++run;
    std::memcpy(virtual_screen[draw_row].text + draw_col, text, static_cast<size_t>(run));
    draw_col += run;
    return run;
}

// Draws n characters from draw_col. Characters wholly left of column 0 are
// only counted, and once the row is full the rest would only put the dollar
// sign again, so a long line costs no more than counting its columns.
void draw_text(const unsigned char* text, int32_t n, int32_t tab_base) {
    int32_t i = 0;
    while (i < n && draw_col < 0) {
        const int c = text[i];
        int32_t after;
        if (c == '\t')
            after = next_tab_stop(tab_base + draw_col) - tab_base;
        else
            after = draw_col + (is_control(c) ? 2 : 1);
        if (after > 0) break;  // reaches into the row: draw it cell by cell
        draw_col = after;
        ++i;
    }
    const int cols = row_width();
    while (i < n && draw_col < cols) {
        i += copy_plain(text + i, n - i);
        if (i < n && draw_col < cols) put_cell(text[i++], tab_base);
    }
    if (i < n) virtual_screen[draw_row].text[cols - 1] = '$';
}

}  // namespace

int window_area_rows() {
    return std::clamp<int>(screen_rows - 1, 0, display_build.max_window_rows);
}
int row_width() {
    return std::clamp<int>(screen_cols, 1, display_build.max_cols);
}

uint8_t text_row_color(const Line* lp) {
    const bool touched = lp != nullptr && (lp->flags & LINE_TOUCHED);
    return display_build.touched_colour && show_touched_lines && touched ? COLOR_TOUCHED
                                                                         : COLOR_TEXT;
}

void reset_screens() {
    for (ScreenRow* screen : {virtual_screen, physical_screen}) {
        for (int i = 0; i < SCREEN_MAX_ROWS; ++i) {
            screen[i] = ScreenRow{};
            std::memset(screen[i].text, ' ', sizeof screen[i].text);
        }
    }
    blank_row = ScreenRow{};
    blank_row.color = COLOR_TEXT;
    std::memset(blank_row.text, ' ', sizeof blank_row.text);
    row_shift = 0;
    draw_row = 0;
    draw_col = 0;
}

void draw_move(int row, int32_t col) {
    draw_row = row;
    draw_col = col;
}

void draw_char(int c) {
    put_cell(c & 0xFF, 0);
}
void draw_char_shifted(int c) {
    put_cell(c & 0xFF, row_shift);
}

void draw_clear_eol() {
    ScreenRow& row = virtual_screen[draw_row];
    const int cols = row_width();
    for (int32_t col = std::max<int32_t>(draw_col, 0); col < cols; ++col) row.text[col] = ' ';
    draw_col = cols;
}

int draw_string(const char* text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const int n = static_cast<int>(std::strlen(text));
    int i = 0;
    while (i < n) {
        i += copy_plain(bytes + i, n - i);
        if (i < n) draw_char(bytes[i++]);
    }
    return n;
}

int draw_repeat(int c, int n) {
    int i = 0;
    c &= 0xFF;
    if (c != '\t' && !is_control(c) && draw_col >= 0 && n > 0) {
        i = std::clamp(row_width() - draw_col, 0, n);
        std::memset(virtual_screen[draw_row].text + draw_col, c, static_cast<size_t>(i));
        draw_col += i;
    }
    for (; i < n; ++i) draw_char(c);
    return n;
}

void draw_line_row(int row, const Line* lp) {
    ScreenRow& r = virtual_screen[row];
    r.color = text_row_color(lp);
    r.flags |= ROW_CHANGED | ROW_HASH_STALE;
    draw_move(row, 0);
    if (lp != nullptr) draw_text(line_text(lp), lp->used, 0);
    draw_clear_eol();
}

void draw_shifted_row(int row, const Line* lp) {
    ScreenRow& r = virtual_screen[row];
    r.flags |= ROW_CHANGED | ROW_HASH_STALE | ROW_SHIFTED;
    draw_move(row, -row_shift);
    draw_text(line_text(lp), lp->used, row_shift);
    draw_clear_eol();
    r.text[0] = '$';
}

// Writes the part of row v that differs from p, the row the terminal shows:
// from the first difference up to the common tail, clearing trailing blanks
// when that is cheaper than writing them.
void put_row(int row, const ScreenRow* v, const ScreenRow* p) {
    if (!display_build.row_moves) {
        put_row_tail(row, v, p);
        return;
    }
    const int cols = row_width();
    if (v->color != p->color) {
        term_move(row, 0);
        term_set_color(v->color);
        for (int i = 0; i < cols; ++i) {
            term_putc(v->text[i]);
            ++cursor_col;
        }
        return;
    }
    int first = 0;
    while (first < cols && v->text[first] == p->text[first]) ++first;
    if (first == cols) return;

    int end = cols;
    bool tail_blank = true;
    if (v->text[cols - 1] == p->text[cols - 1]) {
        while (v->text[end - 1] == p->text[end - 1]) {
            --end;
            if (v->text[end] != ' ') tail_blank = false;
        }
    }
    int stop = end;
    if (tail_blank && v->color == COLOR_TEXT) {
        while (stop > first && v->text[stop - 1] == ' ') --stop;
        if (end - stop <= CLEAR_COST) stop = end;
    }
    term_move(row, first);
    term_set_color(v->color);
    for (int i = first; i < stop; ++i) {
        term_putc(v->text[i]);
        ++cursor_col;
    }
    if (stop != end) term_clear_eol();
}

void copy_row(ScreenRow* v, ScreenRow* p) {
    v->flags &= static_cast<uint8_t>(~ROW_CHANGED);
    p->flags = v->flags;
    p->color = v->color;
    p->hash = v->hash;
    p->cost = v->cost;
    std::memcpy(p->text, v->text, static_cast<size_t>(row_width()));
}
