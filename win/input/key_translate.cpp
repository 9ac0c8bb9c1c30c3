// The window build's key translation. Key-down messages give the keys that
// have no character (arrows, function keys, the keypad, Delete); character
// messages give the rest. Where the platform sends a character message for a
// key that key-down already translated, one of the two is dropped: Ctrl+P,
// Q, R and T come only from their character messages (16, 17, 18, 20); a
// keypad key's character is dropped after its code; the character that
// Backspace and Ctrl+Backspace bring (8 or 127) is dropped after the 127 of
// their key-down. Ctrl+H still gives 8: its key-down is not Backspace.
#include "win/input/key_translate.h"

#include <iterator>

#include "core/command/dispatch.h"
#include "core/command/key_names.h"
#include "core/display/cp437.h"
#include "core/display/terminal.h"
#include "win/input/virtual_keys.h"

namespace {

bool skip_next_char = false;        // after a keypad code
bool skip_backspace_char = false;   // after Backspace's key-down
bool after_high_surrogate = false;  // its low half is the same character

bool is_high_surrogate(unsigned c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool is_low_surrogate(unsigned c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool queue(KeyCode key) {
    kbd_enqueue(key);
    return true;
}

bool queue_command(const char* name) {
    queue_command_name(name);
    return true;
}

// The keypad's virtual keys in the order of their codes, from Num-Lock to
// KP-. ("Num-Lock", "KP-/", ... "KP-Enter", "KP-0", "KP-.").
constexpr unsigned keypad_keys[] = {
    vk::NUM_LOCK,    vk::DIVIDE,      vk::MULTIPLY,    vk::SUBTRACT,    vk::NUMPAD0 + 7,
    vk::NUMPAD0 + 8, vk::NUMPAD0 + 9, vk::ADD,         vk::NUMPAD0 + 4, vk::NUMPAD0 + 5,
    vk::NUMPAD0 + 6, vk::NUMPAD0 + 1, vk::NUMPAD0 + 2, vk::NUMPAD0 + 3, vk::EXECUTE,
    vk::NUMPAD0,     vk::DECIMAL,
};
static_assert(FKEY_NUM_LOCK + std::size(keypad_keys) == FKEY_FM1);

// The keypad code of a virtual key, or -1.
KeyCode keypad_code(unsigned key) {
    for (size_t i = 0; i < std::size(keypad_keys); ++i)
        if (keypad_keys[i] == key) return KeyCode(FKEY_NUM_LOCK + i);
    return -1;
}

// The byte a character message's character gives, or -1 once it is refused
// (with the beep: a lone surrogate has no form either; the low half of a
// pair was refused with its high half).
int typed_byte(unsigned c) {
    const bool pair_end = after_high_surrogate && is_low_surrogate(c);
    after_high_surrogate = is_high_surrogate(c);
    if (c < 128) return int(c);
    if (pair_end) return -1;
    const int byte = cp437_byte_of(char32_t(c));
    if (byte < 0) term_beep();
    return byte;
}

// F1 .. F12 with their modifiers.
KeyCode f_key(unsigned key, KeyModifiers mods) {
    return function_key_code(int(key - vk::F1) + 1, mods, FKEYBOARD_PC);
}

bool character(unsigned c, KeyModifiers mods) {
    const int byte = typed_byte(c);
    if (byte < 0) return false;
    c = unsigned(byte);
    if (skip_next_char) {
        skip_next_char = false;
        return false;
    }
    if (skip_backspace_char) {
        skip_backspace_char = false;
        if (c == 8 || c == 127) return false;
    }
    if (c == ' ') return mods.ctrl ? queue_command("set-mark-command") : queue(' ');
    if (c > 32) return queue(KeyCode(c));
    if (c == 8 && !mods.ctrl) return false;
    if (c == 8 || c == 9) return mods.shift ? queue_command("hard-tab") : queue(KeyCode(c));
    return queue(KeyCode(c));
}

bool key_down(unsigned key, KeyModifiers mods) {
    // A key's character message comes straight after its key-down, so a
    // drop asked for by an earlier key (Num Lock brings no character) never
    // reaches the character of another key.
    skip_next_char = false;
    skip_backspace_char = false;
    const bool ctrl = mods.ctrl;
    switch (key) {
        case vk::BACKSPACE: skip_backspace_char = true; return queue(KEY_DEL);
        case vk::TAB: return ctrl ? queue_command("hard-tab") : false;
        case vk::PAGE_UP: return queue(ctrl ? FKEY_CONTROL_PGUP : FKEY_PAGE_UP);
        case vk::PAGE_DOWN: return queue(ctrl ? FKEY_CONTROL_PGDN : FKEY_PAGE_DOWN);
        case vk::END: return queue(ctrl ? FKEY_CONTROL_END : FKEY_END);
        case vk::HOME: return queue(ctrl ? FKEY_CONTROL_HOME : FKEY_HOME);
        case vk::LEFT: return queue(ctrl ? FKEY_CONTROL_LEFT : FKEY_LEFT_ARROW);
        case vk::RIGHT: return queue(ctrl ? FKEY_CONTROL_RIGHT : FKEY_RIGHT_ARROW);
        case vk::UP:
            if (!ctrl) return queue(FKEY_UP_ARROW);
            return queue_command(mods.alt ? "previous-window" : "scroll-one-line-down");
        case vk::DOWN:
            if (!ctrl) return queue(FKEY_DOWN_ARROW);
            return queue_command(mods.alt ? "other-window" : "scroll-one-line-up");
        case vk::INSERT: return queue(FKEY_INSERT);
        case vk::DELETE:
            if (ctrl) {
                queue_command("beginning-of-line");
                queue_command("kill-line");
                return queue_command("kill-line");
            }
            return mods.shift ? queue_command("backward-kill-word") : queue(FKEY_DELETE);
        default: break;
    }
    if (key >= vk::F1 && key <= vk::F12) return queue(f_key(key, mods));
    const KeyCode keypad = keypad_code(key);
    if (keypad >= 0) {
        skip_next_char = true;
        return queue(keypad);
    }
    return false;
}

}  // namespace

bool translate_key(KeyMessage message, unsigned code, KeyModifiers mods) {
    switch (message) {
        case KeyMessage::character: return character(code, mods);
        case KeyMessage::key_down: return key_down(code, mods);
        case KeyMessage::sys_key_down:
            if (code >= vk::F1 && code <= vk::F12) return queue(f_key(code, mods));
            return false;
        case KeyMessage::sys_character: {
            const int byte = typed_byte(code);
            return byte >= 0 && queue(KeyCode(byte | KEY_META));
        }
    }
    return false;
}

void key_translate_reset() {
    skip_next_char = false;
    skip_backspace_char = false;
    after_high_surrogate = false;
}
