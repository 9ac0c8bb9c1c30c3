// Paragraph motion, kill-paragraph and set-fill-column.
#include "core/edit/paragraph.h"

#include "core/command/echo.h"
#include "core/display/terminal.h"
#include "core/edit/basic.h"
#include "core/edit/motion.h"
#include "core/edit/region_cmds.h"
#include "core/edit/words.h"
#include "core/text/kill_buffer.h"
#include "core/text/line_edit.h"

int16_t fill_column = FILL_COLUMN_START;

namespace {

bool begins_with_blank(const Line* lp) {
    return lp->used > 0 && (line_char(lp, 0) == ' ' || line_char(lp, 0) == '\t');
}

// Dot at the start of the paragraph it is in or after.
void to_paragraph_start() {
    Window* wp = current_window;
    bool moved = backward_char(ARG_INTERNAL, 1) == STATUS_TRUE;
    while (moved && !is_word_char()) moved = backward_char(ARG_INTERNAL, 1) == STATUS_TRUE;
    wp->dot_offset = 0;
    Line* header = current_buffer->header;
    Line* lp = wp->dot_line;
    if (lp != header) {
        while (lp->prev != header && lp->prev->used != 0 && !begins_with_blank(lp)) lp = lp->prev;
    }
    wp->dot_line = lp;
}

// Dot at the start of the line after the paragraph it is in or before;
// false (dot at the end of the last line) when the buffer ends first.
bool to_paragraph_end() {
    Window* wp = current_window;
    wp->dot_offset = 0;
    while (!is_word_char())
        if (forward_char(ARG_INTERNAL, 1) != STATUS_TRUE) break;
    wp->dot_offset = 0;
    Line* header = current_buffer->header;
    Line* lp = wp->dot_line;
    if (lp != header) lp = lp->next;
    while (lp != header && lp->used != 0 && !begins_with_blank(lp)) lp = lp->next;
    if (lp == header) {
        lp = lp->prev;
        wp->dot_line = lp;
        wp->dot_offset = lp == header ? 0 : lp->used;
        return false;
    }
    wp->dot_line = lp;
    return true;
}

}  // namespace

CommandStatus backward_paragraph(int flags, int16_t n) {
    if (n < 0) return forward_paragraph(flags, saturate_count(-static_cast<long>(n)));
    for (; n > 0; --n) to_paragraph_start();
    current_window->flags |= WIN_MOVE;
    return STATUS_TRUE;
}

CommandStatus forward_paragraph(int flags, int16_t n) {
    if (n < 0) return backward_paragraph(flags, saturate_count(-static_cast<long>(n)));
    for (; n > 0; --n)
        if (!to_paragraph_end()) break;
    current_window->flags |= WIN_MOVE;
    return STATUS_TRUE;
}

CommandStatus kill_paragraph(int, int16_t n) {
    if (current_buffer->flags & BUF_READONLY) {
        term_beep();
        return STATUS_FALSE;
    }
    // The loop counts down to zero: a negative count would never end it.
    if (n < 0) return STATUS_FALSE;
    if (n == 0) return STATUS_TRUE;
    start_kill_run();
    // Every paragraph joins the one kill this command started.
    const int saved_prev_flags = prev_cmd_flags;
    prev_cmd_flags |= CFLAG_KILL;
    CommandStatus status = STATUS_TRUE;
    Window* wp = current_window;
    for (; n > 0 && status == STATUS_TRUE; --n) {
        forward_paragraph(ARG_INTERNAL, 1);
        wp->mark_line = wp->dot_line;
        wp->mark_offset = wp->dot_offset;
        backward_paragraph(ARG_INTERNAL, 1);
        wp->dot_offset = 0;
        status = kill_region(ARG_INTERNAL, 1);
        // The line end after the paragraph (usually the empty separator
        // line) joins the kill; the last line of the buffer has none.
        if (status == STATUS_TRUE) ldelete(1, KILL_APPEND);
    }
    prev_cmd_flags = saved_prev_flags;
    return status;
}

CommandStatus set_fill_column(int flags, int16_t n) {
    if (flags & ARG_ANY) {
        fill_column = n;
    } else {
        int32_t column = current_column();
        fill_column = column > 32767 ? int16_t(32767) : int16_t(column);
    }
    echo_message("Fill column set to %d", int(fill_column));
    return STATUS_TRUE;
}

void paragraph_reset() {
    fill_column = FILL_COLUMN_START;
}
