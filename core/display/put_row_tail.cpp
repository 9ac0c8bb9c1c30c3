// The window build's row output: a window front end draws a run of cells in
// one call, so a changed row is written from one column before its first
// difference to its end; a row that changes colour is written whole.
#include "core/display/screen_rows.h"
#include "core/display/terminal.h"

void put_row_tail(int row, const ScreenRow* v, const ScreenRow* p) {
    const int cols = row_width();
    int first = 0;
    if (v->color == p->color) {
        while (first < cols && v->text[first] == p->text[first]) ++first;
        if (first > 0) --first;
    }
    term_set_color(v->color);
    term_move(row, first);
    // The window gathers the run and draws it in one call; the core's idea
    // of the cursor is not advanced, the redisplay moves it afterwards.
    for (int i = first; i < cols; ++i) term_putc(v->text[i]);
}
