// The window build's row output: a window front end draws a run of cells in
// one call, so a changed row is written from one column before its first
// difference to its end; a row that changes colour is written whole.
#include <cstring>

#include "core/display/screen_rows.h"
#include "core/display/terminal.h"

void put_row_tail(int row, const ScreenRow* v, const ScreenRow* p) {
    const int cols = row_width();
    int first = 0;
    if (v->color == p->color) {
        while (first < cols && v->text[first] == p->text[first]) ++first;
        if (first > 0) --first;
    }
    char text[SCREEN_MAX_COLS + 1];
    const int length = cols - first;
    std::memcpy(text, v->text + first, static_cast<size_t>(length));
    text[length] = '\0';
    term_set_color(v->color);
    term_move(row, first);
    term_puts(text);
}
