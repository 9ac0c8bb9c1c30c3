// Vertical motion: next-line and previous-line keep a goal column through a
// run of vertical moves, and next-line grows the buffer at its end.
#include "core/base/messages.h"
#include "core/command/keymap.h"
#include "core/display/terminal.h"
#include "core/edit/basic.h"
#include "core/edit/motion.h"
#include "core/text/line_edit.h"
#include "core/text/line_number.h"
#include "core/text/records.h"

int32_t goal_column;

namespace {

// Display column reached after character c drawn at column col.
int32_t column_after(int c, int32_t col) {
    if (c == '\t') return (col | 7) + 1;
    return col + (c < 0x20 ? 2 : 1);
}

// The first character whose display span ends beyond the goal column, so
// dot lands on the character covering it (before a tab that spans it).
int32_t offset_for_goal(const Line* lp) {
    int32_t col = 0;
    for (int32_t i = 0; i < lp->used; ++i) {
        col = column_after(line_char(lp, i), col);
        if (col > goal_column) return i;
    }
    return lp->used;
}

void start_vertical_move() {
    if (!(prev_cmd_flags & CFLAG_VMOVE)) goal_column = current_column() - 1;
    cmd_flags |= CFLAG_VMOVE;
}

void put_dot_on(Line* lp) {
    current_window->dot_line = lp;
    current_window->dot_offset = offset_for_goal(lp);
    current_window->flags |= WIN_MOVE;
}

// Past the end of a writable buffer: link `count` empty lines before the
// header and put dot on the last. They are added raw on purpose, so this
// leaves no touch marks and no undo record.
CommandStatus append_empty_lines(int32_t count) {
    Buffer* bp = current_buffer;
    if (bp->flags & BUF_READONLY) {
        // The buffer list moves with next-line; its end is no error there.
        if (bp->modes[0] != &map_names[MAP_BLIST]) echo_beep();
        return STATUS_TRUE;
    }
    if (!(bp->flags & BUF_CHANGED)) {
        bp->flags |= BUF_CHANGED | BUF_LOG_PENDING;
        current_window->flags |= WIN_MODE;
    }
    Line* header = bp->header;
    for (int32_t i = 0; i < count; ++i) {
        Line* lp = line_alloc_spare(0);
        if (lp == nullptr) return STATUS_FALSE;
        link_before(header, lp);
        line_number_inserted(bp, lp);
    }
    current_window->dot_line = header->prev;
    current_window->dot_offset = 0;
    return STATUS_TRUE;
}

}  // namespace

CommandStatus next_line(int flags, int16_t n) {
    if (n < 0) return previous_line(flags | ARG_INTERNAL, saturate_count(-int64_t{n}));
    start_vertical_move();
    if (n == 0) return STATUS_TRUE;
    Line* header = current_buffer->header;
    Line* lp = current_window->dot_line;
    int32_t steps = 0;
    while (steps < n && lp != header) {
        lp = lp->next;
        ++steps;
    }
    current_window->flags |= WIN_MOVE;
    if (lp != header) {
        put_dot_on(lp);
        return STATUS_TRUE;
    }
    return append_empty_lines(n - steps + 1);
}

CommandStatus previous_line(int flags, int16_t n) {
    if (n < 0) return next_line(flags | ARG_INTERNAL, saturate_count(-int64_t{n}));
    start_vertical_move();
    Line* header = current_buffer->header;
    Line* lp = current_window->dot_line;
    for (; n > 0 && lp->prev != header; --n) lp = lp->prev;
    put_dot_on(lp);
    return STATUS_TRUE;
}
