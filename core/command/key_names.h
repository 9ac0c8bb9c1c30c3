// Printable key names ("C-x", "ESC", "Page-Up", "0200") and back: every
// front end shows and reads keys with these names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/base/command.h"

// The names of the function keys 256-353 in code order; KEY_MENU_COMMAND
// has the empty name.
inline constexpr std::array<const char*, FKEY_ALL_COUNT> function_key_names = {
    "Home",
    "Down-Arrow",
    "Up-Arrow",
    "Left-Arrow",
    "Right-Arrow",
    "Page-Up",
    "Page-Down",
    "End",
    "Delete",
    "Insert",
    "Control-Left",
    "Control-Right",
    "Control-PgUp",
    "Control-PgDn",
    "Control-Home",
    "Control-End",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "FS1",
    "FS2",
    "FS3",
    "FS4",
    "FS5",
    "FS6",
    "FS7",
    "FS8",
    "FS9",
    "FS10",
    "FC1",
    "FC2",
    "FC3",
    "FC4",
    "FC5",
    "FC6",
    "FC7",
    "FC8",
    "FC9",
    "FC10",
    // The keys of a Windows keyboard.
    "F11",
    "FS11",
    "FC11",
    "F12",
    "FS12",
    "FC12",
    "Num-Lock",
    "KP-/",
    "KP-*",
    "KP--",
    "KP-7",
    "KP-8",
    "KP-9",
    "KP-+",
    "KP-4",
    "KP-5",
    "KP-6",
    "KP-1",
    "KP-2",
    "KP-3",
    "KP-Enter",
    "KP-0",
    "KP-.",
    "FM1",
    "FM2",
    "FM3",
    "FM4",
    "FM5",
    "FM6",
    "FM7",
    "FM8",
    "FM9",
    "FM10",
    "FM11",
    "FM12",
    "FCS1",
    "FCS2",
    "FCS3",
    "FCS4",
    "FCS5",
    "FCS6",
    "FCS7",
    "FCS8",
    "FCS9",
    "FCS10",
    "FCS11",
    "FCS12",
    "",  // KEY_MENU_COMMAND
    "KFind",
    "KSelect",
    "KSFind",
    "KSSelect",
};

// How many function keys have names, from code 256 on: Home .. FC10 (46)
// unless the front end names more (set_function_key_name_count).
extern int function_key_name_count;
// A front end whose keyboard has more function keys than the DOS one names
// the first `count` of 256-353 (98: all, 349 with the empty name); clamped
// to that range.
void set_function_key_name_count(int count);
// The name of function key `key`, or null for a code without one.
const char* function_key_name(KeyCode key);

// Writes the name of key into out (room for size bytes, terminated); returns
// the number of characters written.
int key_to_text(char* out, size_t size, KeyCode key);
// The function key named exactly `name`, or -1.
KeyCode key_by_name(const char* name);

struct ControlKeyName {
    std::string_view name;
    KeyCode code;
};
// The control and blank keys that have a name of their own.
inline constexpr ControlKeyName control_key_names[] = {
    {"NUL", 0}, {"TAB", 9}, {"LFD", 10}, {"RET", 13}, {"ESC", 27}, {"SPC", 32}, {"DEL", 127},
};

// One key in the notation key_to_text writes, plus "M-" before any key for
// KEY_META, reading the names of the first `function_names` function keys:
// "a", "C-x", "RET", "SPC", "0200", "Page-Up", "M-f", "M-C-v". -1 for a text
// that names no key. A constant expression, so tables written as key text
// can be read at compile time.
constexpr KeyCode parse_key_with_names(std::string_view token, int function_names) {
    const auto is_octal = [](char c) { return c >= '0' && c <= '7'; };
    if (token.size() == 1) return KeyCode(static_cast<unsigned char>(token[0]));
    for (const ControlKeyName& k : control_key_names)
        if (token == k.name) return k.code;
    if (token.size() == 3 && token[0] == 'C' && token[1] == '-') {
        int c = static_cast<unsigned char>(token[2]);
        if (c >= 'a' && c <= 'z') c -= 32;  // "C-a" and "C-A" both name 1
        return KeyCode(c ^ 0x40);
    }
    if (token.size() > 2 && token[0] == 'M' && token[1] == '-') {
        const KeyCode key = parse_key_with_names(token.substr(2), function_names);
        return key < 0 ? KeyCode(-1) : KeyCode(KEY_META | key);
    }
    if (token.size() == 4 && token[0] == '0' && is_octal(token[1]) && is_octal(token[2]) &&
        is_octal(token[3])) {
        return KeyCode((token[1] - '0') * 64 + (token[2] - '0') * 8 + (token[3] - '0'));
    }
    for (int i = 0; i < function_names && i < int(function_key_names.size()); ++i) {
        if (token == function_key_names[size_t(i)]) return KeyCode(KEY_FN_FIRST + i);
    }
    return -1;
}

// parse_key_with_names with the names the front end gave.
KeyCode parse_key(std::string_view token);

// The modifiers a key is typed with.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The function-key codes a keyboard gives.
enum FunctionKeyboard : uint8_t {
    FKEYBOARD_DOS,  // F1-F10 with Shift, Ctrl or Alt; Alt-Fn is KEY_META + Fn
    FKEYBOARD_PC,   // F1-F12, Alt-Fn as FMn, and Shift and Ctrl together
};

// The code of function key F`number` typed with mods, or -1 when the
// keyboard has no such key. The first modifier that matches wins: Shift and
// Ctrl together, then Shift, Ctrl, Alt, none.
constexpr KeyCode function_key_code(int number, KeyModifiers mods, FunctionKeyboard keyboard) {
    const int last = keyboard == FKEYBOARD_DOS ? 10 : 12;
    if (number < 1 || number > last) return -1;
    if (number > 10) {  // F11 and F12 sit after FC10, then come their Alt and Shift-Ctrl forms
        const int k = number - 11;
        if (mods.shift && mods.ctrl) return KeyCode(FKEY_FCS1 + 10 + k);
        if (mods.shift) return KeyCode(FKEY_FS11 + 3 * k);
        if (mods.ctrl) return KeyCode(FKEY_FC11 + 3 * k);
        if (mods.alt) return KeyCode(FKEY_FM1 + 10 + k);
        return KeyCode(FKEY_F11 + 3 * k);
    }
    const int k = number - 1;
    if (mods.shift && mods.ctrl) return keyboard == FKEYBOARD_DOS ? -1 : KeyCode(FKEY_FCS1 + k);
    if (mods.shift) return KeyCode(FKEY_FS1 + k);
    if (mods.ctrl) return KeyCode(FKEY_FC1 + k);
    if (mods.alt) return KeyCode(keyboard == FKEYBOARD_DOS ? KEY_META + FKEY_F1 + k : FKEY_FM1 + k);
    return KeyCode(FKEY_F1 + k);
}
