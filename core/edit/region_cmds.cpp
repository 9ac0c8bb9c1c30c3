// Commands on the region and the kill buffer: kill, copy, yank and case
// change of the region.
#include "core/edit/region_cmds.h"

#include "core/command/echo.h"
#include "core/display/terminal.h"
#include "core/edit/basic.h"
#include "core/text/chars.h"
#include "core/text/kill_buffer.h"
#include "core/text/line_edit.h"
#include "core/text/undo.h"

CommandStatus kill_region(int, int16_t) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    Region region;
    if (!compute_region(&region)) return STATUS_FALSE;
    start_kill_run();
    current_window->dot_line = region.line;
    current_window->dot_offset = region.offset;
    return status_of(ldelete(region.size, KILL_APPEND));
}

CommandStatus copy_region_as_kill(int, int16_t) {
    Region region;
    if (!compute_region(&region)) return STATUS_FALSE;
    start_kill_run();
    Line* lp = region.line;
    int32_t offset = region.offset;
    // One character at a time, so a full kill buffer keeps all that fitted.
    for (int32_t left = region.size; left > 0; --left) {
        if (offset == lp->used) {
            if (!kinsert('\n', KILL_APPEND)) return STATUS_FALSE;
            lp = lp->next;
            offset = 0;
        } else if (!kinsert(line_char(lp, offset++), KILL_APPEND)) {
            return STATUS_FALSE;
        }
    }
    echo_message("Region copied.");
    return STATUS_TRUE;
}

CommandStatus yank(int, int16_t n) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    if (n < 1) return n < 0 ? STATUS_FALSE : STATUS_TRUE;
    // Every copy is recorded, so one undo removes them all.
    undo_note(
        UNDO_INSERT,
        int32_t(int64_t(kill_length()) * n > INT32_MAX ? INT32_MAX : int64_t(kill_length()) * n));
    Window* cw = current_window;
    int32_t lines_made = 0;
    for (int16_t copy = 0; copy < n; ++copy) {
        cw->mark_line = cw->dot_line;
        cw->mark_offset = cw->dot_offset;
        for (int32_t i = 0;; ++i) {
            int c = kill_char(i);
            if (c < 0) break;
            if (c == '\n') {
                // A line end is always a line break here: reusing an empty
                // line below, as RET does, would change the yanked text and
                // drop the undo record.
                if (!split_line()) return STATUS_FALSE;
                ++lines_made;
            } else if (!linsert(1, c)) {
                return STATUS_FALSE;
            }
        }
    }
    if (cw->top_line == cw->dot_line) {
        Line* header = current_buffer->header;
        for (int32_t i = 0; i < lines_made && cw->top_line->prev != header; ++i)
            cw->top_line = cw->top_line->prev;
        cw->flags |= WIN_HARD;
    }
    return STATUS_TRUE;
}

namespace {

CommandStatus change_region_case(bool upper) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    Region region;
    if (!compute_region(&region)) return STATUS_FALSE;
    note_change(WIN_HARD);
    Line* lp = region.line;
    int32_t offset = region.offset;
    for (int32_t left = region.size; left > 0; --left) {
        lp->flags |= LINE_TOUCHED;
        if (offset == lp->used) {
            lp = lp->next;
            offset = 0;
        } else {
            const int c = line_char(lp, offset);
            line_put_char(lp, offset, upper ? to_upper(c) : to_lower(c));
            ++offset;
        }
    }
    return STATUS_TRUE;
}

}  // namespace

CommandStatus upcase_region(int, int16_t) {
    return change_region_case(true);
}
CommandStatus downcase_region(int, int16_t) {
    return change_region_case(false);
}
