// The two questions and the key filter they share with the line reader.
#include <cstring>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/macro.h"
#include "core/display/terminal.h"
#include "core/text/chars.h"

constexpr KeyCode KEY_CTRL_G = 7;

// A META key or a menu choice typed during a question runs once the current
// command is over: it goes to the put-back queue with everything typed after it.
KeyCode prompt_escape(KeyCode key) {
    if (key == KEY_ESC) {
        KeyCode next = read_key(false);
        kbd_putback(KeyCode(next | KEY_META));
        kbd_set_aside(false);
        return KEY_ESC;
    }
    if (key == KEY_MENU_COMMAND) {
        kbd_putback(key);
        kbd_set_aside(false);
        return 0;
    }
    return key;
}

static CommandStatus read_y_or_n(const char* question) {
    echo_message("%s? (y or n) ", question);
    for (;;) {
        KeyCode key = read_key(false);
        if (key == KEY_CTRL_G) return keyboard_quit(ARG_INTERNAL, 1);
        if (key == 'y' || key == 'Y') return STATUS_TRUE;
        if (key == 'n' || key == 'N') return STATUS_FALSE;
        if (prompt_escape(key) == 0) return STATUS_ABORT;
        echo_beep();
        echo_message("Please answer y or n.  %s? (y or n) ", question);
    }
}

CommandStatus ask_y_or_n(const char* question) {
    if (macro_replaying) return STATUS_TRUE;
    in_prompt = true;
    CommandStatus status = read_y_or_n(question);
    in_prompt = false;
    return status;
}

static bool equals_folded(const char* reply, const char* word) {
    for (; *reply && *word; ++reply, ++word)
        if (to_lower(static_cast<unsigned char>(*reply)) != *word) return false;
    return *reply == *word;
}

CommandStatus ask_yes_or_no(const char* question) {
    if (macro_replaying) return STATUS_TRUE;
    char reply[64];
    const char* format = "%s? (yes or no) ";
    for (;;) {
        in_prompt = true;
        CommandStatus status = prompt_read_simple(format, reply, sizeof reply, question);
        in_prompt = false;
        // An empty reply cancels; so does one the macro could not record.
        if (status != STATUS_TRUE) return STATUS_ABORT;
        // Replays answer yes by themselves, so the reply is not kept.
        if (macro_defining) macro_remove_last_text();
        if (equals_folded(reply, "yes")) return STATUS_TRUE;
        if (equals_folded(reply, "no")) return STATUS_FALSE;
        echo_beep();
        format = "Please answer yes or no.  %s? (yes or no) ";
    }
}
