// UTF-8, for the front ends and host layers that meet it at their edges
// (typed keys, screen glyphs, host file names); the buffer itself is bytes.
#pragma once

#include <cstddef>

// The character at the front of bytes (count of them there): its length,
// with the code point in *out; 0 when more bytes are needed; -1 when the
// bytes are no character (a stray byte, an over-long form, a surrogate).
inline int utf8_decode(const unsigned char* bytes, size_t count, char32_t* out) {
    const unsigned char lead = bytes[0];
    int length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        if (size_t(i) >= count) return 0;
        if ((bytes[i] & 0xC0) != 0x80) return -1;
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return -1;
    *out = value;
    return length;
}

// Writes c (at most U+10FFFF) as UTF-8 into out, which has room for 4
// bytes; gives the length.
inline int utf8_encode(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}
