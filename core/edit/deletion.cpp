// Deleting around dot: characters, blanks, blank lines and the rest of a line.
#include "core/edit/basic.h"
#include "core/edit/motion.h"
#include "core/text/kill_buffer.h"
#include "core/text/line_edit.h"
#include "core/text/undo.h"

namespace {

bool is_blank(int c) {
    return c == ' ' || c == '\t';
}

// A command continuing a kill run keeps the undo record the run started with.
void clear_undo_unless_killing() {
    if (!(prev_cmd_flags & CFLAG_KILL)) undo_clear(current_buffer);
}

// The end of the blanks is found before dot moves back over the blanks behind it. In "ab   cd"
// with dot at 3, end is 5 and dot goes to 2, so 3 characters are deleted.
void remove_blanks_around_dot() {
    const Line* lp = current_window->dot_line;
    int32_t end = current_window->dot_offset;
    while (end < lp->used && is_blank(line_char(lp, end))) ++end;
    while (current_window->dot_offset > 0 &&
           is_blank(line_char(lp, current_window->dot_offset - 1)))
        backward_char(ARG_INTERNAL, 1);
    ldelete(end - current_window->dot_offset, KILL_NONE);
}

}  // namespace

CommandStatus delete_blank_lines(int, int16_t) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    Line* header = current_buffer->header;
    Line* keep = current_window->dot_line;
    if (keep == header) return STATUS_TRUE;  // no line follows the end
    keep->flags |= LINE_TOUCHED;
    // On an empty line, keep moves up to the first of its run of empty lines, so that one line
    // stays and every empty line after it goes.
    if (keep->used == 0)
        while (keep->prev != header && keep->prev->used == 0) keep = keep->prev;
    int32_t blank = 0;
    for (Line* lp = keep->next; lp != header && lp->used == 0; lp = lp->next) ++blank;
    if (blank == 0) return STATUS_TRUE;
    current_window->dot_line = keep->next;
    current_window->dot_offset = 0;
    current_window->flags |= WIN_MOVE;
    // Each empty line is one line end, so deleting `blank` characters from the start of the line
    // after keep removes that many lines. With three empty lines and dot on the second, 2 go.
    return status_of(ldelete(blank, KILL_NONE));
}

CommandStatus delete_horizontal_space(int, int16_t) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    remove_blanks_around_dot();
    return STATUS_TRUE;
}

CommandStatus just_one_space(int, int16_t) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    remove_blanks_around_dot();
    return status_of(linsert(1, ' '));
}

CommandStatus delete_char(int flags, int16_t n) {
    // A negative count deletes the other way. The count is negated in 64 bits because -(-32768)
    // does not fit in an int16_t.
    if (n < 0) return delete_backward_char(flags | ARG_INTERNAL, saturate_count(-int64_t{n}));
    if (!edit_allowed()) return STATUS_FALSE;
    clear_undo_unless_killing();
    // Without an argument nothing goes to the kill buffer; with one the text joins the current
    // kill run.
    if (!(flags & ARG_ANY)) return status_of(ldelete(n, KILL_NONE));
    start_kill_run();
    return status_of(ldelete(n, KILL_APPEND));
}

CommandStatus delete_backward_char(int flags, int16_t n) {
    if (n < 0) return delete_char(flags | ARG_INTERNAL, saturate_count(-int64_t{n}));
    if (!edit_allowed()) return STATUS_FALSE;
    clear_undo_unless_killing();
    bool kill = flags & ARG_ANY;
    if (kill) start_kill_run();
    // Dot moves back n and the same n characters are deleted forward from there. If the move
    // fails, for instance at the buffer's start, its status is returned and nothing is deleted.
    CommandStatus status = backward_char(ARG_INTERNAL, n);
    if (status != STATUS_TRUE) return status;
    return status_of(ldelete(n, kill ? KILL_APPEND : KILL_NONE));
}

CommandStatus kill_line(int flags, int16_t n) {
    if (!edit_allowed()) return STATUS_FALSE;
    clear_undo_unless_killing();
    start_kill_run();
    Window* wp = current_window;
    Line* header = current_buffer->header;
    Line* lp = wp->dot_line;
    int64_t count;  // wide enough for a whole buffer's worth of lines
    if (!(flags & ARG_ANY)) {
        int32_t i = wp->dot_offset;
        while (i < lp->used && is_blank(line_char(lp, i))) ++i;
        // Only blanks left: take the line end with them.
        count = lp->used - wp->dot_offset + (i == lp->used ? 1 : 0);
    } else if (n >= 1) {
        // Rest of this line and its line end, then each of the next n-1 lines whole, stopping at
        // the buffer's end.
        count = lp->used - wp->dot_offset + 1;
        for (Line* below = lp->next; --n > 0 && below != header; below = below->next)
            count += below->used + 1;
    } else {
        // Zero or less kills from the line's start to dot, plus -n whole lines above it, leaving
        // dot at the start of the topmost line.
        count = wp->dot_offset;
        wp->dot_offset = 0;
        for (; n < 0 && wp->dot_line->prev != header; ++n) {
            wp->dot_line = wp->dot_line->prev;
            wp->flags |= WIN_MOVE;
            count += wp->dot_line->used + 1;
        }
    }
    // The count is clamped to what ldelete takes.
    if (count > INT32_MAX) count = INT32_MAX;
    return status_of(ldelete(static_cast<int32_t>(count), KILL_APPEND));
}
