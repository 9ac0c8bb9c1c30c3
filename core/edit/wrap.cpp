// insert-with-wrap, the space key of auto-fill mode: typing past the fill
// column moves the word that crosses it to a new line, and the line left
// after the break is broken again while it is still too long.
//
// Typing at the end of a line may need many breaks (a line of a megabyte
// pasted earlier). They are found first, walking the line once, and then
// made from the last to the first, so each step moves only the piece it cuts
// off: time in proportion to the line, no recursion, a bounded stack.
#include <cstdlib>

#include "core/base/memory.h"
#include "core/base/messages.h"
#include "core/command/dispatch.h"
#include "core/edit/self_insert.h"
#include "core/display/terminal.h"
#include "core/edit/basic.h"
#include "core/edit/paragraph.h"
#include "core/text/line_edit.h"
#include "core/text/undo.h"

namespace {

bool is_blank(int c) {
    return c == ' ' || c == '\t';
}

int64_t char_width(int c, int64_t column) {
    if (c == '\t') return (column | 7) + 1 - column;
    return c < 0x20 ? 2 : 1;
}

// The offset of the first character of lp from `from` on whose column
// (counted from `from`) is beyond fill_column, or `end` itself when the
// column there is; -1 when `end` comes first within the column.
int32_t first_beyond_fill(const Line* lp, int32_t from, int32_t end) {
    int64_t column = 0;
    for (int32_t i = from;; ++i) {
        if (column > fill_column) return i;
        if (i == end) return -1;
        column += char_width(line_char(lp, i), column);
    }
}

// Where the line breaks for the character at i: the blank before the word
// crossing the column; a word that starts the line breaks after itself.
// i may be the end of the line, which counts as no blank.
int32_t break_point(const Line* lp, int32_t from, int32_t i) {
    auto blank_at = [lp](int32_t at) { return at < lp->used && is_blank(line_char(lp, at)); };
    int32_t at = i;
    if (!blank_at(at)) {
        while (at > from && !blank_at(at)) --at;
        if (at == from)
            while (at < lp->used && !blank_at(at)) ++at;
    }
    return at;
}

// The blanks around `at` that the break removes: [*start, *end).
void blank_run(const Line* lp, int32_t from, int32_t at, int32_t* start, int32_t* end) {
    int32_t s = at;
    while (s > from && is_blank(line_char(lp, s - 1))) --s;
    int32_t e = at;
    while (e < lp->used && is_blank(line_char(lp, e))) ++e;
    *start = s;
    *end = e;
}

struct Cut {
    int32_t start;  // the blanks removed: the line ends here
    int32_t end;    // the next line starts here
};

// Dot at the end of its line, beyond the fill column: break the line as
// often as it needs, then insert the typed character on the last piece
// unless that piece is empty (a space typed at a break is swallowed).
CommandStatus wrap_line_end(int flags, int16_t n) {
    Window* wp = current_window;
    Line* lp = wp->dot_line;
    Cut* cuts = nullptr;
    int32_t count = 0;
    int32_t room = 0;
    for (int32_t from = 0;;) {
        int32_t i = first_beyond_fill(lp, from, lp->used);
        if (i < 0) break;
        Cut cut;
        blank_run(lp, from, break_point(lp, from, i), &cut.start, &cut.end);
        if (count == room) {
            room = room ? room * 2 : 16;
            Cut* grown = static_cast<Cut*>(mem_realloc(cuts, sizeof(Cut) * size_t(room)));
            if (!grown) {
                mem_release(cuts);
                report_no_memory(int64_t(sizeof(Cut) * size_t(room)));
                return STATUS_FALSE;
            }
            cuts = grown;
        }
        cuts[count++] = cut;
        from = cut.end;
        if (from == lp->used) break;
    }
    undo_clear(current_buffer);
    // A break at the very start leaves lp as the second piece: the last
    // piece is found from the line after them all.
    Line* after = lp->next;
    bool ok = true;
    for (int32_t k = count - 1; k >= 0 && ok; --k) {
        wp->dot_line = lp;
        wp->dot_offset = cuts[k].start;
        ok = ldelete(cuts[k].end - cuts[k].start, KILL_NONE) && split_line();
    }
    mem_release(cuts);
    if (!ok) return STATUS_FALSE;
    Line* last = after->prev;
    wp->dot_line = last;
    wp->dot_offset = last->used;
    wp->flags |= WIN_MOVE;
    if (count > 0 && last->used == 0) return STATUS_TRUE;
    return self_insert_command(flags, n);
}

}  // namespace

CommandStatus insert_with_wrap(int flags, int16_t n) {
    if (current_buffer->flags & BUF_READONLY) {
        term_beep();
        return STATUS_FALSE;
    }
    Window* wp = current_window;
    if (wp->dot_line == current_buffer->header ||
        first_beyond_fill(wp->dot_line, 0, wp->dot_offset) < 0)
        return self_insert_command(flags, n);
    if (wp->dot_offset == wp->dot_line->used) return wrap_line_end(flags, n);

    // Typed inside the line: one break, and dot keeps its distance from the
    // end of the line.
    int32_t i = first_beyond_fill(wp->dot_line, 0, wp->dot_offset);
    CommandStatus s = self_insert_command(flags, n);
    if (s != STATUS_TRUE) return s;
    int32_t after = wp->dot_line->used - wp->dot_offset;
    wp->dot_offset = break_point(wp->dot_line, 0, i);
    s = delete_horizontal_space(ARG_INTERNAL, 1);
    if (s != STATUS_TRUE) return s;
    if (!split_line()) return STATUS_FALSE;
    int32_t used = wp->dot_line->used;
    wp->dot_offset = used - after > 0 ? used - after : 0;
    wp->flags |= WIN_MOVE;
    return STATUS_TRUE;
}
