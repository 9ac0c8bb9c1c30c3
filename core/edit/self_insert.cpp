// Typed characters: self-insert-command (also in overwrite mode), C-q, and
// insert-chars, which a keyboard macro replays typed text with.
#include "core/edit/self_insert.h"

#include <cstring>

#include "core/base/messages.h"
#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/macro.h"
#include "core/display/terminal.h"
#include "core/files/file_check.h"
#include "core/text/line_edit.h"
#include "core/text/undo.h"

namespace {

// Inserts the characters of one text line at dot, LFD as a line break.
bool insert_line_text(const Line* lp, int16_t n) {
    for (int16_t copy = 0; copy < n; ++copy) {
        for (int32_t i = 0; i < lp->used; ++i) {
            int c = line_char(lp, i);
            if (!(c == '\n' ? split_line() : linsert(1, c))) return false;
        }
    }
    return true;
}

// Records typed text into a macro being defined: runs of typed characters
// become one text line replayed by insert-chars.
bool record_typed(int flags, int c, int16_t n) {
    if (!macro_defining || macro_slot_count() >= MACRO_SLOTS) return true;
    // The count is folded into the text: [universal-argument, count, fn]
    // shrinks to the marker, which the text's slot then takes.
    if (flags & ARG_ANY) macro_drop_argument_of(macro_last_command());
    char text[64];
    bool ok = true;
    if (prev_cmd_flags & CFLAG_INSERT) {
        macro_drop_last();
        for (int16_t left = n; ok && left > 0;) {
            int chunk = left < 63 ? left : 63;
            std::memset(text, c, size_t(chunk));
            text[chunk] = '\0';
            ok = macro_extend_text(text, chunk);
            left = int16_t(left - chunk);
        }
    } else {
        macro_replace_last(insert_chars);
        ok = macro_append_text("");
        for (int16_t left = n; ok && left > 0;) {
            int chunk = left < 63 ? left : 63;
            std::memset(text, c, size_t(chunk));
            ok = macro_extend_text(text, chunk);
            left = int16_t(left - chunk);
        }
    }
    cmd_flags |= CFLAG_INSERT;
    return ok;
}

}  // namespace

CommandStatus self_insert_command(int flags, int16_t n) {
    if (current_buffer->flags & BUF_READONLY) {
        echo_beep();
        return STATUS_FALSE;
    }
    if (!file_edit_check(current_buffer)) return STATUS_FALSE;
    undo_clear(current_buffer);
    if (!(current_buffer->flags & BUF_OVERWRITE) && n >= 1) undo_note(UNDO_INSERT, n);
    if (n < 0) return STATUS_FALSE;
    if (n == 0) return STATUS_TRUE;
    int c = last_key() & 0xFF;
    if (!record_typed(flags, c, n)) return STATUS_FALSE;
    if (c == '\n') {
        bool ok = true;
        for (int16_t i = 0; i < n && ok; ++i) ok = split_line();
        return status_of(ok);
    }
    int32_t left = n;
    if (current_buffer->flags & BUF_OVERWRITE) {
        note_change(WIN_EDIT);
        Window* cw = current_window;
        Line* lp = cw->dot_line;
        if (lp != current_buffer->header) {
            lp->flags |= LINE_TOUCHED;
            while (cw->dot_offset < lp->used && left > 0) {
                line_put_char(lp, cw->dot_offset++, c);
                --left;
            }
        }
        if (left == 0) return STATUS_TRUE;
    }
    return status_of(linsert(left, c));
}

CommandStatus quoted_insert(int flags, int16_t n) {
    keyseq.count = 1;
    KeyCode key = read_key(true);
    // A named-command key is no character: it runs after this command. A
    // quoted ESC stays a character.
    if (key == KEY_MENU_COMMAND) {
        prompt_escape(key);
        return STATUS_ABORT;
    }
    keyseq_push(key);
    if (key >= '0' && key <= '7') {
        int value = key - '0';
        for (int i = 0; i < 2; ++i) {
            KeyCode next = read_key(true);
            if (next < '0' || next > '7') {
                unread_key(next);
                break;
            }
            value = value * 8 + (next - '0');
        }
        keyseq.keys[keyseq.count - 1] = KeyCode(value);
    }
    return self_insert_command(flags, n);
}

CommandStatus insert_chars(int, int16_t n) {
    if (current_buffer->flags & BUF_READONLY) {
        echo_beep();
        return STATUS_FALSE;
    }
    if (!file_edit_check(current_buffer)) return STATUS_FALSE;
    undo_clear(current_buffer);
    if (macro_replaying) {
        const Line* lp = macro_take_text_line();
        if (!lp) return STATUS_FALSE;
        return status_of(insert_line_text(lp, n));
    }
    if (n == 1) cmd_flags |= CFLAG_INSERT;
    char reply[128];
    CommandStatus s = prompt_read("Insert: ", reply, sizeof reply, PROMPT_FRESH);
    if (s != STATUS_TRUE) return s;
    for (int16_t copy = 0; copy < n; ++copy)
        for (const char* p = reply; *p; ++p)
            if (!(*p == '\n' ? split_line() : linsert(1, static_cast<unsigned char>(*p))))
                return STATUS_FALSE;
    return STATUS_TRUE;
}
