// The directives of echo_message and prompt_read: %d %o (int), %ld (int64_t),
// %s, %c (a key's printable name), %k (the keys of keyseq); a percent sign
// before any other character gives that character.
#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "core/command/echo.h"
#include "core/command/echo_internal.h"
#include "core/command/key_names.h"

static void put_text(const char* text) {
    if (!text) return;
    for (; *text; ++text) echo_putc(static_cast<unsigned char>(*text));
}

// Magnitude first, so the most negative value prints too.
static void put_number(int64_t value, int base) {
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char digits[32];
    std::snprintf(digits, sizeof digits, base == 8 ? "%s%" PRIo64 : "%s%" PRIu64,
                  value < 0 ? "-" : "", magnitude);
    put_text(digits);
}

static void put_key(KeyCode key) {
    char name[32];
    key_to_text(name, sizeof name, key);
    put_text(name);
}

static void put_keyseq() {
    int count = keyseq.count < KEYSEQ_MAX ? keyseq.count : KEYSEQ_MAX;
    for (int i = 0; i < count; ++i) {
        if (i > 0) echo_putc(' ');
        put_key(keyseq.keys[i]);
    }
}

void echo_format(const char* format, va_list args) {
    if (!format) return;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            echo_putc(static_cast<unsigned char>(*p));
            continue;
        }
        char directive = *++p;
        if (directive == '\0') return;
        switch (directive) {
            case 'd': put_number(va_arg(args, int), 10); break;
            case 'o': put_number(va_arg(args, int), 8); break;
            case 's': put_text(va_arg(args, const char*)); break;
            case 'c': put_key(static_cast<KeyCode>(va_arg(args, int))); break;
            case 'k': put_keyseq(); break;
            case 'l':
                if (p[1] == '\0') return;
                ++p;
                if (*p == 'd')
                    put_number(va_arg(args, int64_t), 10);
                else
                    echo_putc(static_cast<unsigned char>(*p));
                break;
            default: echo_putc(static_cast<unsigned char>(directive)); break;
        }
    }
}
