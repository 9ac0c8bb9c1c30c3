// The window build's key translation. Key-down messages give the keys that
// have no character (arrows, function keys, the keypad, Delete); character
// messages give the rest. Where the platform sends a character message for a
// key that key-down already translated, one of the two is dropped: Ctrl+P,
// Q, R and T come only from their character messages (16, 17, 18, 20); a
// keypad key's character is dropped after its code; the character that
// Backspace and Ctrl+Backspace bring (8 or 127) is dropped after the 127 of
// their key-down. Ctrl+H still gives 8: its key-down is not Backspace.
#include "win/input/key_translate.h"

#include "core/command/dispatch.h"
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

// Keypad codes from Num-Lock (308) to KP-. (324), by virtual key.
KeyCode keypad_code(unsigned key) {
    switch (key) {
        case vk::NUM_LOCK: return 308;
        case vk::DIVIDE: return 309;
        case vk::MULTIPLY: return 310;
        case vk::SUBTRACT: return 311;
        case vk::NUMPAD0 + 7: return 312;
        case vk::NUMPAD0 + 8: return 313;
        case vk::NUMPAD0 + 9: return 314;
        case vk::ADD: return 315;
        case vk::NUMPAD0 + 4: return 316;
        case vk::NUMPAD0 + 5: return 317;
        case vk::NUMPAD0 + 6: return 318;
        case vk::NUMPAD0 + 1: return 319;
        case vk::NUMPAD0 + 2: return 320;
        case vk::NUMPAD0 + 3: return 321;
        case vk::EXECUTE: return 322;
        case vk::NUMPAD0: return 323;
        case vk::DECIMAL: return 324;
        default: return -1;
    }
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
        case vk::BACKSPACE: skip_backspace_char = true; return queue(127);
        case vk::TAB: return ctrl ? queue_command("hard-tab") : false;
        case vk::PAGE_UP: return queue(ctrl ? 268 : 261);
        case vk::PAGE_DOWN: return queue(ctrl ? 269 : 262);
        case vk::END: return queue(ctrl ? 271 : 263);
        case vk::HOME: return queue(ctrl ? 270 : 256);
        case vk::LEFT: return queue(ctrl ? 266 : 259);
        case vk::RIGHT: return queue(ctrl ? 267 : 260);
        case vk::UP:
            if (!ctrl) return queue(258);
            return queue_command(mods.alt ? "previous-window" : "scroll-one-line-down");
        case vk::DOWN:
            if (!ctrl) return queue(257);
            return queue_command(mods.alt ? "other-window" : "scroll-one-line-up");
        case vk::INSERT: return queue(265);
        case vk::DELETE:
            if (ctrl) {
                queue_command("beginning-of-line");
                queue_command("kill-line");
                return queue_command("kill-line");
            }
            return mods.shift ? queue_command("backward-kill-word") : queue(264);
        default: break;
    }
    if (key >= vk::F1 && key <= vk::F12)
        return queue(function_key_code(int(key - vk::F1) + 1, mods));
    const KeyCode keypad = keypad_code(key);
    if (keypad >= 0) {
        skip_next_char = true;
        return queue(keypad);
    }
    return false;
}

}  // namespace

KeyCode function_key_code(int number, KeyModifiers mods) {
    if (number <= 10) {
        const int k = number - 1;
        if (mods.shift && mods.ctrl) return KeyCode(337 + k);
        if (mods.shift) return KeyCode(282 + k);
        if (mods.ctrl) return KeyCode(292 + k);
        if (mods.alt) return KeyCode(325 + k);
        return KeyCode(272 + k);
    }
    const int k = number - 11;  // F11 0, F12 1
    if (mods.shift && mods.ctrl) return KeyCode(347 + k);
    if (mods.shift) return KeyCode(303 + 3 * k);
    if (mods.ctrl) return KeyCode(304 + 3 * k);
    if (mods.alt) return KeyCode(335 + k);
    return KeyCode(302 + 3 * k);
}

bool translate_key(KeyMessage message, unsigned code, KeyModifiers mods) {
    switch (message) {
        case KeyMessage::character: return character(code, mods);
        case KeyMessage::key_down: return key_down(code, mods);
        case KeyMessage::sys_key_down:
            if (code >= vk::F1 && code <= vk::F12)
                return queue(function_key_code(int(code - vk::F1) + 1, mods));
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
