#include "core/command/key_names.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "core/text/chars.h"

namespace {

constexpr std::array<const char*, FKEY_ALL_COUNT> function_names = {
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
static_assert(function_names[FKEY_FC10 - KEY_FN_FIRST][2] == '1');
static_assert(function_names[KEY_MENU_COMMAND - KEY_FN_FIRST][0] == '\0');

struct NamedKey {
    const char* name;
    KeyCode code;
};
// The control and blank keys that have a name of their own.
constexpr NamedKey named_keys[] = {
    {"NUL", 0}, {"TAB", 9}, {"LFD", 10}, {"RET", 13}, {"ESC", 27}, {"SPC", 32}, {"DEL", 127},
};

const char* control_name(int c) {
    for (const NamedKey& k : named_keys)
        if (k.code == c) return k.name;
    return nullptr;
}

// Copies the name, cut to fit; every key read for its echo comes here, so
// no formatting call.
int put_name(char* out, size_t size, const char* text) {
    if (size == 0) return 0;
    const size_t length = std::min(text ? std::strlen(text) : 0, size - 1);
    if (length > 0) std::memcpy(out, text, length);
    out[length] = '\0';
    return int(length);
}

bool is_octal(char c) {
    return c >= '0' && c <= '7';
}

}  // namespace

int function_key_name_count = FKEY_COUNT;

void set_function_key_name_count(int count) {
    function_key_name_count = std::clamp(count, 0, int(function_names.size()));
}

const char* function_key_name(KeyCode key) {
    if (key < KEY_FN_FIRST || key - KEY_FN_FIRST >= function_key_name_count) return nullptr;
    return function_names[size_t(key - KEY_FN_FIRST)];
}

int key_to_text(char* out, size_t size, KeyCode key) {
    int code = key < 0 ? key & 0xFF : key;
    char text[8];
    if (code < 128) {
        if (const char* name = control_name(code)) return put_name(out, size, name);
    }
    if (code < 32) {
        std::snprintf(text, sizeof text, "C-%c", to_lower(code ^ 0x40));
        return put_name(out, size, text);
    }
    if (code < 128) {
        text[0] = char(code);
        text[1] = '\0';
        return put_name(out, size, text);
    }
    if (const char* name = function_key_name(KeyCode(code))) return put_name(out, size, name);
    std::snprintf(text, sizeof text, "0%03o", code & 0x1FF);
    return put_name(out, size, text);
}

KeyCode key_by_name(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < function_key_name_count; ++i) {
        if (std::strcmp(function_names[size_t(i)], name) == 0) return KeyCode(KEY_FN_FIRST + i);
    }
    return -1;
}

KeyCode parse_key(std::string_view token) {
    if (token.size() == 1) return KeyCode(static_cast<unsigned char>(token[0]));
    for (const NamedKey& k : named_keys)
        if (token == k.name) return k.code;
    if (token.size() == 3 && token[0] == 'C' && token[1] == '-') {
        int c = static_cast<unsigned char>(token[2]);
        if (c >= 'a' && c <= 'z') c -= 32;  // "C-a" and "C-A" both name 1
        return KeyCode(c ^ 0x40);
    }
    if (token.size() > 2 && token[0] == 'M' && token[1] == '-') {
        const KeyCode key = parse_key(token.substr(2));
        return key < 0 ? KeyCode(-1) : KeyCode(KEY_META | key);
    }
    if (token.size() == 4 && token[0] == '0' && is_octal(token[1]) && is_octal(token[2]) &&
        is_octal(token[3])) {
        return KeyCode((token[1] - '0') * 64 + (token[2] - '0') * 8 + (token[3] - '0'));
    }
    for (int i = 0; i < function_key_name_count; ++i) {
        if (token == function_names[size_t(i)]) return KeyCode(KEY_FN_FIRST + i);
    }
    return -1;
}
