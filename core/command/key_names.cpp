/*
 * Turns key codes into printable names and function-key names back into codes. key_to_text tries,
 * in order, the named control keys, a "C-" form below 32, the character itself below 128, a
 * function-key name, and finally a four-digit octal form, copying through put_name so the result
 * is cut to the caller's buffer. function_key_name_count limits which function keys have names in
 * both directions, and only the front end changes it.
 */
#include "core/command/key_names.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/chars.h"

namespace {

// Compile-time checks that the name table lines up with the key codes.
static_assert(function_key_names[FKEY_FC10 - KEY_FN_FIRST][2] == '1');
static_assert(function_key_names[KEY_MENU_COMMAND - KEY_FN_FIRST][0] == '\0');

const char* control_name(int c) {
    for (const ControlKeyName& k : control_key_names)
        if (k.code == c) return k.name.data();
    return nullptr;
}

// Copies the name, cut to fit; every key read for its echo comes here, so
// no formatting call.
int put_name(char* out, size_t size, const char* text) {
    if (size == 0) return 0;
    // A null text writes an empty name; size 1 writes only the terminator.
    const size_t length = std::min(text ? std::strlen(text) : 0, size - 1);
    if (length > 0) std::memcpy(out, text, length);
    out[length] = '\0';
    return int(length);
}

}  // namespace

int function_key_name_count = FKEY_COUNT;

void set_function_key_name_count(int count) {
    function_key_name_count = std::clamp(count, 0, int(function_key_names.size()));
}

const char* function_key_name(KeyCode key) {
    // Codes below the first function key, or past the named count, have no name.
    if (key < KEY_FN_FIRST || key - KEY_FN_FIRST >= function_key_name_count) return nullptr;
    return function_key_names[size_t(key - KEY_FN_FIRST)];
}

int key_to_text(char* out, size_t size, KeyCode key) {
    // A negative key is reduced to its low byte.
    int code = key < 0 ? key & 0xFF : key;
    char text[8];
    if (code < 128) {
        if (const char* name = control_name(code)) return put_name(out, size, name);
    }
    if (code < 32) {
        // Code 1: 1 ^ 0x40 = 'A', lowered, gives "C-a". NUL, TAB, LFD, RET and ESC were named
        // above.
        std::snprintf(text, sizeof text, "C-%c", to_lower(code ^ 0x40));
        return put_name(out, size, text);
    }
    if (code < 128) {
        text[0] = char(code);
        text[1] = '\0';
        return put_name(out, size, text);
    }
    if (const char* name = function_key_name(KeyCode(code))) return put_name(out, size, name);
    // Code 200 with no name gives "0310"; the mask keeps three octal digits.
    std::snprintf(text, sizeof text, "0%03o", code & 0x1FF);
    return put_name(out, size, text);
}

KeyCode key_by_name(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < function_key_name_count; ++i) {
        if (std::strcmp(function_key_names[size_t(i)], name) == 0) return KeyCode(KEY_FN_FIRST + i);
    }
    return -1;
}

KeyCode parse_key(std::string_view token) {
    return parse_key_with_names(token, function_key_name_count);
}
