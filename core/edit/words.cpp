// Word commands. They step one character at a time with the character
// motions, so words never continue across a line end.
#include "core/edit/words.h"

#include "core/edit/basic.h"
#include "core/edit/motion.h"
#include "core/text/chars.h"
#include "core/text/kill_buffer.h"
#include "core/text/line_edit.h"
#include "core/text/undo.h"

bool is_word_char() {
    const Window* wp = current_window;
    return wp->dot_offset < wp->dot_line->used && is_word(line_char(wp->dot_line, wp->dot_offset));
}

namespace {

bool step_forward() {
    return forward_char(ARG_INTERNAL, 1) == STATUS_TRUE;
}
bool step_backward() {
    return backward_char(ARG_INTERNAL, 1) == STATUS_TRUE;
}

// Steps forward while is_word_char() equals `in_word`; false at the end of
// the buffer.
bool skip_forward(bool in_word) {
    while (is_word_char() == in_word)
        if (!step_forward()) return false;
    return true;
}

bool skip_backward(bool in_word) {
    while (is_word_char() == in_word)
        if (!step_backward()) return false;
    return true;
}

enum class CaseChange { upper, lower, capital };

void set_char_at_dot(int c) {
    note_change(WIN_HARD);
    line_put_char(current_window->dot_line, current_window->dot_offset, c);
}

// Only A-Z and a-z change; other word characters keep their code.
void change_case_of_words(CaseChange change, int16_t n) {
    for (; n > 0; --n) {
        if (!skip_forward(false)) return;
        bool first = true;
        while (is_word_char()) {
            int c = line_char(current_window->dot_line, current_window->dot_offset);
            bool up = change == CaseChange::upper || (change == CaseChange::capital && first);
            if (up && is_lower(c))
                set_char_at_dot(to_upper(c));
            else if (!up && is_upper(c))
                set_char_at_dot(to_lower(c));
            first = false;
            if (!step_forward()) return;
        }
    }
}

CommandStatus case_command(CaseChange change, int16_t undo_kind, int16_t n) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    if (n < 0) return STATUS_FALSE;
    if (n >= 1 && undo_kind != 0) undo_note(undo_kind, n);
    change_case_of_words(change, n);
    return STATUS_TRUE;
}

}  // namespace

CommandStatus forward_word(int flags, int16_t n) {
    if (n < 0) return backward_word(flags | ARG_INTERNAL, saturate_count(-int64_t{n}));
    for (; n > 0; --n)
        if (!skip_forward(false) || !skip_forward(true) || !skip_forward(false)) break;
    return STATUS_TRUE;
}

CommandStatus backward_word(int flags, int16_t n) {
    if (n < 0) return forward_word(flags | ARG_INTERNAL, saturate_count(-int64_t{n}));
    if (!step_backward()) return STATUS_FALSE;
    for (; n > 0; --n)
        if (!skip_backward(false) || !skip_backward(true)) return STATUS_TRUE;
    return forward_char(ARG_INTERNAL, 1);
}

CommandStatus upcase_word(int, int16_t n) {
    return case_command(CaseChange::upper, UNDO_UPCASE_WORD, n);
}

CommandStatus downcase_word(int, int16_t n) {
    return case_command(CaseChange::lower, UNDO_DOWNCASE_WORD, n);
}

CommandStatus capitalize_word(int, int16_t n) {
    return case_command(CaseChange::capital, 0, n);
}

CommandStatus kill_word(int, int16_t n) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    if (n < 0) return STATUS_FALSE;
    start_kill_run();
    Window* wp = current_window;
    Line* start_line = wp->dot_line;
    int32_t start_offset = wp->dot_offset;
    int32_t count = 0;
    // Measure by walking, then delete from where the walk began.
    auto walk = [&count](bool in_word) {
        while (is_word_char() == in_word) {
            if (!step_forward()) return false;
            ++count;
        }
        return true;
    };
    for (; n > 0; --n)
        if (!walk(false) || !walk(true)) break;
    wp->dot_line = start_line;
    wp->dot_offset = start_offset;
    return status_of(ldelete(count, KILL_APPEND));
}

CommandStatus backward_kill_word(int, int16_t n) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    if (n < 0) return STATUS_FALSE;
    start_kill_run();
    if (!step_backward()) return STATUS_TRUE;
    // count is one more than the characters dot has gone back over, once
    // the final forward step (or the failed step at the start) is accounted.
    int32_t count = 1;
    auto walk = [&count](bool in_word) {
        while (is_word_char() == in_word) {
            ++count;
            if (!step_backward()) return false;
        }
        return true;
    };
    bool at_start = false;
    for (; n > 0 && !at_start; --n) at_start = !walk(false) || !walk(true);
    if (!at_start) step_forward();
    // Prepending keeps consecutive backward kills in text order.
    return status_of(ldelete(count - 1, KILL_PREPEND));
}
