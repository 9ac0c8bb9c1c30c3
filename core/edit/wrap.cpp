// insert-with-wrap, the space key of auto-fill mode: typing past the fill
// column moves the word that crosses it to a new line. A line that needs
// several breaks is broken in a loop, one new line per pass, so even a
// line of a megabyte uses no more stack than a short one.
#include "core/command/dispatch.h"
#include "core/display/terminal.h"
#include "core/edit/basic.h"
#include "core/edit/paragraph.h"
#include "core/text/line_edit.h"

namespace {

bool is_blank(int c) { return c == ' ' || c == '\t'; }

int32_t char_width(int c, int64_t column) {
    if (c == '\t') return int32_t((column | 7) + 1 - column);
    return c < 0x20 ? 2 : 1;
}

// The offset of the first character of the dot line that starts beyond
// fill_column, or -1 when dot comes first.
int32_t first_beyond_fill() {
    const Window* wp = current_window;
    const Line* lp = wp->dot_line;
    int64_t column = 0;
    for (int32_t i = 0;; ++i) {
        if (column > fill_column) return i;
        if (i == wp->dot_offset) return -1;
        column += char_width(line_char(lp, i), column);
    }
}

}  // namespace

CommandStatus insert_with_wrap(int flags, int16_t n) {
    if (current_buffer->flags & BUF_READONLY) {
        term_beep();
        return STATUS_FALSE;
    }
    Window* wp = current_window;
    for (;;) {
        int32_t i = first_beyond_fill();
        if (i < 0) return self_insert_command(flags, n);
        int32_t after = 0;
        if (wp->dot_offset < wp->dot_line->used) {
            CommandStatus s = self_insert_command(flags, n);
            if (s != STATUS_TRUE) return s;
            after = wp->dot_line->used - wp->dot_offset;
        }
        // The break goes at the blank before the word crossing the column;
        // a single long word is broken after itself.
        const Line* lp = wp->dot_line;
        int32_t at = i;
        if (!is_blank(line_char(lp, at))) {
            while (at > 0 && !is_blank(line_char(lp, at))) --at;
            if (at == 0)
                while (at < lp->used && !is_blank(line_char(lp, at))) ++at;
        }
        wp->dot_offset = at;
        CommandStatus s = delete_horizontal_space(ARG_INTERNAL, 1);
        if (s != STATUS_TRUE) return s;
        if (!split_line()) return STATUS_FALSE;
        int32_t used = wp->dot_line->used;
        wp->dot_offset = used - after > 0 ? used - after : 0;
        wp->flags |= WIN_MOVE;
        // A space typed at the break is swallowed by it.
        if (after != 0 || wp->dot_offset == 0) return STATUS_TRUE;
    }
}
