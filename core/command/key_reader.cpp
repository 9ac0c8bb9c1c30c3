// The key reader: a one-key push-back slot, META keys split into ESC and
// the key, and the echo of a pending key sequence after a pause.
#include <cstdio>
#include <cstring>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/key_names.h"
#include "core/display/redisplay.h"
#include "core/display/terminal.h"

bool awaiting_command = false;
int cmd_flags = 0;
int prev_cmd_flags = 0;
KeySequence keyseq = {};

namespace {

constexpr int ECHO_TEXT_MAX = 75;
// The 16 extra bytes, the size of one key name, let a name started below ECHO_TEXT_MAX still fit.
char echo_text[ECHO_TEXT_MAX + 16] = "";  // room for one more key name
int echo_length = 0;

bool pushback_full = false;
KeyCode pushback_key = 0;

}  // namespace

bool keyseq_push(KeyCode key) {
    if (keyseq.count >= KEYSEQ_MAX) return false;
    keyseq.keys[keyseq.count++] = key;
    return true;
}

// Clamps symmetrically, so -32768 never comes out; 40000 gives 32767.
int16_t saturate_count(int64_t value) {
    if (value > 32767) return 32767;
    if (value < -32767) return -32767;
    return int16_t(value);
}

void keyecho_reset() {
    echo_text[0] = '\0';
    echo_length = 0;
}

const char* keyecho_text() {
    return echo_text;
}

KeyCode read_key(bool echo) {
    // A key waiting in the slot comes at once, so the sequence is not shown before it.
    if (echo && !pushback_full) {
        if (echo_length > 0 && term_wait()) {
            echo_message("%s", echo_text);
            redisplay();
            echo_state = ECHO_PREFIX;
        }
        // The trailing dash becomes a space: "C-x-" turns into "C-x ", and the next key makes "C-x
        // C-f-".
        if (echo_length > 0) echo_text[echo_length - 1] = ' ';
    }
    KeyCode key;
    if (pushback_full) {
        key = pushback_key;
        pushback_full = false;
    } else {
        key = term_getkey();
    }
    echo_unseen = false;
    awaiting_command = false;
    // A META key is split: ESC is returned now and the plain key waits in the slot, so callers see
    // ESC and then the key.
    if (key & KEY_META) {
        pushback_key = KeyCode(key & ~KEY_META);
        pushback_full = true;
        key = KEY_ESC;
    }
    if (echo && echo_length < ECHO_TEXT_MAX) {
        char name[16];
        int length = key_to_text(name, sizeof name, key);
        // The name goes in only if it, its dash and the terminator all fit.
        if (echo_length + length + 1 < int(sizeof echo_text)) {
            std::memcpy(echo_text + echo_length, name, size_t(length));
            echo_length += length;
            echo_text[echo_length++] = '-';
            echo_text[echo_length] = '\0';
        }
    }
    return key;
}

bool key_pending() {
    return pushback_full;
}

bool escape_alone() {
    return !pushback_full && kbd_count() == 0;
}

void unread_key(KeyCode key) {
    // Putting back ESC while a key waits joins them again into one META key, undoing the split in
    // read_key; any other key overwrites the slot.
    if (pushback_full && key == KEY_ESC) {
        pushback_key = KeyCode(pushback_key | KEY_META);
        return;
    }
    pushback_key = key;
    pushback_full = true;
}

void dispatch_reset() {
    keyecho_reset();
    pushback_full = false;
    keyseq.count = 0;
    cmd_flags = prev_cmd_flags = 0;
}
