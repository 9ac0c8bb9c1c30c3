// The line reader: a prompt on the echo line, a reply typed with a few
// editing keys, completion of command and buffer names, and the pre-typed
// default.
#include <cstdarg>
#include <cstdio>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/echo_internal.h"
#include "core/command/macro.h"
#include "core/command/queue_reply.h"
#include "core/display/terminal.h"
#include "core/text/chars.h"

bool prompt_preset_enabled = true;
bool prompt_reply_cut = false;
static char prompt_preset_text[256] = "";

// The prompt's share of prompt_copy and the column its reply starts at.
static int prompt_length = 0;
static int reply_column = 0;

constexpr KeyCode KEY_DELETE = 264;

void prompt_preset(const char* text) {
    if (prompt_preset_enabled && text)
        std::snprintf(prompt_preset_text, sizeof prompt_preset_text, "%s", text);
    else
        prompt_preset_text[0] = '\0';
    prompt_preset_enabled = true;
}

bool in_line_prompt = false;

void prompt_state_reset() {
    in_line_prompt = false;
    prompt_preset_text[0] = '\0';
    prompt_preset_enabled = true;
    prompt_length = 0;
    reply_column = 0;
}

void prompt_redraw(const char* reply, int length) {
    term_set_color(COLOR_TEXT);
    term_move(screen_rows - 1, 0);
    term_clear_eol();
    for (int i = 0; i < prompt_length; ++i) echo_putc(static_cast<unsigned char>(prompt_copy[i]));
    reply_column = cursor_col;
    for (int i = 0; i < length; ++i) echo_putc(static_cast<unsigned char>(reply[i]));
    term_flush();
}

namespace {

struct Reply {
    char* text;
    int size;  // room, terminator included
    int length;
    int flags;
};

void sync_copy(const Reply& r) {
    int length = prompt_length;
    for (int i = 0; i < r.length && length < PROMPT_COPY_SIZE - 1; ++i)
        prompt_copy[length++] = r.text[i];
    prompt_copy[length] = '\0';
    prompt_copy_length = length;
}

void cut_reply(Reply& r, int length) {
    r.length = length;
    r.text[length] = '\0';
    echo_cut_back(reply_column + echo_width(r.text, length, reply_column));
    term_flush();
}

void rub_out_word(Reply& r) {
    int i = r.length;
    while (i > 0 && !is_word(static_cast<unsigned char>(r.text[i - 1]))) --i;
    while (i > 0 && is_word(static_cast<unsigned char>(r.text[i - 1]))) --i;
    cut_reply(r, i);
}

// Function keys have no character to store; a full reply ignores the key,
// and remembers that it did.
void insert_key(Reply& r, KeyCode key) {
    if (key < 0 || key > 255) return;
    if (r.length >= r.size - 1) {
        prompt_reply_cut = true;
        return;
    }
    r.text[r.length++] = char(key);
    r.text[r.length] = '\0';
    echo_putc(key);
    term_flush();
}

// The %-files command lists the matches; its key cancels this prompt, also
// while a macro is defined (the cancel ends the definition). The pattern is
// quoted, as the command reads it up to a blank.
void queue_file_listing(const Reply& r) {
    static constexpr char name[] = "%-files";
    int needed = 1 + int(sizeof name - 1) + 1 + quoted_size(r.text) + 1;
    if (needed > kbd_capacity() - kbd_count()) {
        echo_beep();
        return;
    }
    kbd_enqueue(KEY_MENU_COMMAND);
    kbd_enqueue_string(name);
    kbd_enqueue(' ');
    queue_quoted_text(r.text);
    kbd_enqueue(' ');
}

CommandStatus accept_reply(const Reply& r) {
    // A cut file name is another file: it is never visited or written.
    if ((r.flags & PROMPT_FILE) && prompt_reply_cut) {
        echo_message("File name too long");
        return STATUS_FALSE;
    }
    if (r.flags & PROMPT_CR) {
        term_putc('\r');
        cursor_col = 0;
        term_flush();
    }
    if (macro_defining && !macro_append_text(r.text)) return STATUS_FALSE;
    return status_of(r.length > 0);
}

CommandStatus read_reply(Reply& r) {
    for (;;) {
        KeyCode key = read_key(false);
        bool completing_key = key == ' ' || key == '\t';
        if ((r.flags & PROMPT_FILE) && completing_key) {
            queue_file_listing(r);
            continue;
        }
        if ((r.flags & (PROMPT_COMMAND | PROMPT_BUFFER)) && completing_key) {
            int added = complt(r.flags, key, r.text, r.length, r.size);
            if (added > 0) r.length += added;
            sync_copy(r);
            continue;
        }
        key = prompt_escape(key);
        switch (key) {
            case 0:
            case 7:
                echo_putc(7);
                keyboard_quit(ARG_INTERNAL, 1);
                term_flush();
                return STATUS_ABORT;
            case 8:
            case 127:
            case KEY_DELETE:
                if (r.length > 0) cut_reply(r, r.length - 1);
                break;
            case 21:
            case 24: cut_reply(r, 0); break;
            case 23: rub_out_word(r); break;
            case 26: prompt_redraw(r.text, r.length); break;
            case 17:
            case 28: insert_key(r, read_key(false)); break;
            case 10:
            case 13:
                if (r.flags & PROMPT_COMMAND) {
                    int added = complt(r.flags, 13, r.text, r.length, r.size);
                    if (added == 0) continue;
                    if (added > 0) r.length += added;
                }
                r.text[r.length] = '\0';
                sync_copy(r);
                return accept_reply(r);
            default: insert_key(r, key); break;
        }
        sync_copy(r);
    }
}

void show_prompt(const char* format, int flags, va_list args) {
    if ((flags & PROMPT_FRESH) || cursor_row != screen_rows - 1) {
        term_set_color(COLOR_TEXT);
        term_move(screen_rows - 1, 0);
    } else {
        echo_putc(' ');
    }
    echo_state = ECHO_SHOWN;
    prompt_copy_length = 0;
    prompt_copy[0] = '\0';
    prompt_recording = true;
    echo_format(format, args);
    prompt_recording = false;
    prompt_length = prompt_copy_length;
    reply_column = cursor_col;
}

CommandStatus prompt_vread(const char* format, char* buf, int size, int flags, va_list args) {
    if (!buf || size <= 0) return STATUS_FALSE;
    buf[0] = '\0';
    if (macro_replaying) {
        // The default belongs to this prompt even when the macro answers it.
        prompt_preset_text[0] = '\0';
        macro_next_text(buf, size);
        return STATUS_TRUE;
    }
    in_prompt = true;
    prompt_reply_cut = false;
    show_prompt(format, flags, args);
    // Typed-ahead keys come first; the default arrives after them, quoted so
    // that a blank in it is not taken for completion.
    if (prompt_preset_text[0]) queue_quoted_text(prompt_preset_text);
    prompt_preset_text[0] = '\0';
    term_clear_eol();
    term_flush();
    Reply r{buf, size, 0, flags};
    in_line_prompt = true;
    CommandStatus status = read_reply(r);
    in_line_prompt = false;
    in_prompt = false;
    return status;
}

}  // namespace

CommandStatus prompt_read(const char* format, char* buf, int size, int flags, ...) {
    va_list args;
    va_start(args, flags);
    CommandStatus status = prompt_vread(format, buf, size, flags, args);
    va_end(args);
    return status;
}

CommandStatus prompt_read_simple(const char* format, char* buf, int size, ...) {
    va_list args;
    va_start(args, size);
    CommandStatus status = prompt_vread(format, buf, size, PROMPT_FRESH | PROMPT_CR, args);
    va_end(args);
    return status;
}
