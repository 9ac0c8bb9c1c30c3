#include "core/command/key_names.h"

#include <cstdio>
#include <cstring>

#include "core/text/chars.h"

static const char* control_name(int c) {
    switch (c) {
    case 0: return "NUL";
    case 9: return "TAB";
    case 10: return "LFD";
    case 13: return "RET";
    case 27: return "ESC";
    default: return nullptr;
    }
}

static int put_name(char* out, size_t size, const char* text) {
    if (size == 0) return 0;
    int length = std::snprintf(out, size, "%s", text ? text : "");
    return length < int(size) ? length : int(size) - 1;
}

int key_to_text(char* out, size_t size, KeyCode key) {
    int code = key < 0 ? key & 0xFF : key;
    char text[8];
    if (code == 127) return put_name(out, size, "DEL");
    if (code == 32) return put_name(out, size, "SPC");
    if (code < 32) {
        if (const char* name = control_name(code)) return put_name(out, size, name);
        std::snprintf(text, sizeof text, "C-%c", to_lower(code ^ 0x40));
        return put_name(out, size, text);
    }
    if (code < 128) {
        text[0] = char(code);
        text[1] = '\0';
        return put_name(out, size, text);
    }
    if (code >= KEY_FN_FIRST && code - KEY_FN_FIRST < function_key_name_count)
        return put_name(out, size, function_key_names[code - KEY_FN_FIRST]);
    std::snprintf(text, sizeof text, "0%03o", code & 0x1FF);
    return put_name(out, size, text);
}

KeyCode key_by_name(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < function_key_name_count; ++i) {
        const char* candidate = function_key_names[i];
        if (candidate && std::strcmp(candidate, name) == 0) return KeyCode(KEY_FN_FIRST + i);
    }
    return -1;
}
