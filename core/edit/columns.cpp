// Columns and indentation: tabs stop at every eighth column, a control
// character shows as two.
#include "core/edit/basic.h"
#include "core/text/line_edit.h"

// Tab stops fall at every eighth column: (col | 7) + 1 takes column 3 to 8 and column 8 to 16. The
// result counts from 1, so dot at offset 0 gives 1.
int32_t current_column() {
    const Line* lp = current_window->dot_line;
    int32_t col = 0;
    for (int32_t i = 0; i < current_window->dot_offset; ++i) {
        int c = line_char(lp, i);
        if (c == '\t')
            col = (col | 7) + 1;
        else
            col += c < 0x20 ? 2 : 1;
    }
    return col + 1;
}

// Only leading spaces and tabs count, so "  \tx" gives 8.
int32_t line_indent(const Line* lp) {
    int32_t width = 0;
    for (int32_t i = 0; i < lp->used; ++i) {
        int c = line_char(lp, i);
        if (c == ' ')
            ++width;
        else if (c == '\t')
            width = (width | 7) + 1;
        else
            break;
    }
    return width;
}

bool insert_indent(int32_t n) {
    // Whole tabs come first, then spaces for the rest: 19 gives two tabs and three spaces. Zero
    // inserts nothing and succeeds.
    if (n / 8 != 0 && !linsert(n / 8, '\t')) return false;
    if (n % 8 != 0) return linsert(n % 8, ' ');
    return true;
}
