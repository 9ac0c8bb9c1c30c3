// Small text-changing commands around dot: line breaks, transposition, the
// tab keys, and the guard every text-changing command starts with.
#include "core/edit/basic.h"

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/display/terminal.h"
#include "core/edit/motion.h"
#include "core/edit/self_insert.h"
#include "core/files/file_check.h"
#include "core/text/line_edit.h"
#include "core/text/undo.h"

bool edit_allowed() {
    if (current_buffer->flags & BUF_READONLY) {
        echo_beep();
        return false;
    }
    return file_edit_check(current_buffer);
}

CommandStatus c_indent_on(int, int16_t) {
    return STATUS_TRUE;
}
CommandStatus c_indent_off(int, int16_t) {
    return STATUS_TRUE;
}

CommandStatus transpose_chars(int, int16_t) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    undo_note(UNDO_TRANSPOSE, 0);
    Window* wp = current_window;
    Line* lp = wp->dot_line;
    int32_t d = wp->dot_offset;
    int32_t first;
    if (d == lp->used) {
        // At the end of the line: swap the last two, dot stays.
        if (d < 2) return STATUS_FALSE;
        first = d - 2;
    } else {
        if (d == 0) return STATUS_FALSE;
        first = d - 1;
        ++wp->dot_offset;
    }
    note_change(WIN_EDIT);
    const int c = line_char(lp, first);
    line_put_char(lp, first, line_char(lp, first + 1));
    line_put_char(lp, first + 1, c);
    return STATUS_TRUE;
}

CommandStatus open_line(int, int16_t n) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    if (n >= 1) undo_note(UNDO_INSERT, n);
    if (n < 0) return STATUS_FALSE;
    if (n == 0) return STATUS_TRUE;
    for (int16_t i = 0; i < n; ++i)
        if (!split_line()) return STATUS_FALSE;
    // Back over the new line ends, so dot stays before them.
    return backward_char(ARG_INTERNAL, n);
}

CommandStatus newline(int, int16_t n) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    if (n < 0) return STATUS_FALSE;
    Line* header = current_buffer->header;
    for (; n > 0; --n) {
        Window* wp = current_window;
        Line* lp = wp->dot_line;
        // An empty line already below is used instead of making another.
        CommandStatus status;
        if (lp != header && wp->dot_offset == lp->used && lp->next != header && lp->next->used == 0)
            status = forward_char(ARG_INTERNAL, 1);
        else
            status = status_of(split_line());
        if (status != STATUS_TRUE) return status;
    }
    return STATUS_TRUE;
}

CommandStatus newline_and_indent(int, int16_t n) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    if (n < 0) return STATUS_FALSE;
    int32_t width = n >= 1 ? line_indent(current_window->dot_line) : 0;
    if (!split_line()) return STATUS_FALSE;
    return status_of(insert_indent(width));
}

CommandStatus hard_tab(int, int16_t) {
    echo_message("Hard Tab");
    return status_of(linsert(1, '\t'));
}

CommandStatus tab_command(int flags, int16_t n) {
    // Whatever key ran this, a tab is inserted, with all of typing's rules.
    if (keyseq.count == 0) keyseq.count = 1;
    keyseq.keys[keyseq.count - 1] = '\t';
    return self_insert_command(flags, n);
}
