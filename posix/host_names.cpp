// Crossing between code page 437 names and UTF-8 ones, with an escape for
// what the code page cannot show.
#include "posix/host_names.h"

#include <cstdint>

#include "core/display/cp437.h"
#include "core/text/utf8.h"

namespace {

// Only lowercase digits are written, and hex_value accepts only these, so an escape is read back
// only in the form put_escape writes.
constexpr char HEX_DIGITS[] = "0123456789abcdef";

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Keeps out terminated after each byte. It refuses when there is no room for the byte and the
// terminator (size 4, used 3), leaving used unchanged.
bool put(char c, char* out, size_t size, size_t* used) {
    if (*used + 1 >= size) return false;
    out[(*used)++] = c;
    out[*used] = '\0';
    return true;
}

// Three characters: NAME_ESCAPE and two hex digits, so 0x41 becomes the escape followed by "41". A
// failure midway leaves part of it written.
bool put_escape(unsigned char byte, char* out, size_t size, size_t* used) {
    return put(NAME_ESCAPE, out, size, used) && put(HEX_DIGITS[byte >> 4], out, size, used) &&
           put(HEX_DIGITS[byte & 15], out, size, used);
}

bool put_utf8(char32_t c, char* out, size_t size, size_t* used) {
    char bytes[4];
    const int length = utf8_encode(c, bytes);
    for (int i = 0; i < length; ++i)
        if (!put(bytes[i], out, size, used)) return false;
    return true;
}

}  // namespace

// An escape becomes its raw byte only when both digits lie within the component (i + 2 < length);
// otherwise it is copied as it stands.
bool editor_component_to_host(const char* in, size_t length, bool fold, char* out, size_t size,
                              size_t* used) {
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(in[i]);
        if (byte == static_cast<unsigned char>(NAME_ESCAPE) && i + 2 < length &&
            hex_value(in[i + 1]) >= 0 && hex_value(in[i + 2]) >= 0) {
            if (!put(char(hex_value(in[i + 1]) * 16 + hex_value(in[i + 2])), out, size, used))
                return false;
            i += 2;
        } else if (byte >= 0x80) {
            // Bytes 0x80 and up become the UTF-8 form of their code page 437 glyph.
            if (!put_utf8(cp437_glyphs[byte], out, size, used)) return false;
        } else {
            const char c = fold && byte >= 'A' && byte <= 'Z' ? char(byte + 32) : char(byte);
            if (!put(c, out, size, used)) return false;
        }
    }
    return true;
}

// The escape character and the backslash are always escaped, so neither is taken as an escape or a
// separator on the way back. An escaped capital comes back exact, because editor_component_to_host
// decodes escapes before it folds.
bool host_component_to_editor(const char* in, size_t length, HostCase letters, char* out,
                              size_t size, size_t* used) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(in);
    for (size_t i = 0; i < length;) {
        const unsigned char byte = bytes[i];
        if (byte == static_cast<unsigned char>(NAME_ESCAPE) || byte == '\\') {
            if (!put_escape(byte, out, size, used)) return false;
            ++i;
        } else if (byte >= 'A' && byte <= 'Z') {
            const bool good = letters == HOST_CASE_ESCAPE ? put_escape(byte, out, size, used)
                              : letters == HOST_CASE_FOLD ? put(char(byte + 32), out, size, used)
                                                          : put(char(byte), out, size, used);
            if (!good) return false;
            ++i;
        } else if (byte < 0x80) {
            if (!put(char(byte), out, size, used)) return false;
            ++i;
        } else {
            char32_t c = 0;
            const int n = utf8_decode(bytes + i, length - i, &c);
            const int code = n > 0 ? cp437_byte_of(c) : -1;
            if (code >= 0) {
                if (!put(char(code), out, size, used)) return false;
                i += n;
                continue;
            }
            // No code page form: each byte of it escaped, exact.
            const size_t count = n > 0 ? size_t(n) : 1;
            for (size_t k = 0; k < count; ++k)
                if (!put_escape(bytes[i + k], out, size, used)) return false;
            i += count;
        }
    }
    return true;
}

// Separators pass unchanged and each component keeps its case; an empty argument gives an empty
// string and true.
bool host_argument_to_editor(const char* argument, char* out, size_t size) {
    if (size == 0) return false;
    size_t used = 0;
    out[0] = '\0';
    const char* p = argument;
    while (*p != '\0') {
        // A backslash separates, as in every name the editor is given.
        if (*p == '/' || *p == '\\') {
            if (!put(*p, out, size, &used)) return false;
            ++p;
            continue;
        }
        const char* end = p;
        while (*end != '\0' && *end != '/' && *end != '\\') ++end;
        if (!host_component_to_editor(p, size_t(end - p), HOST_CASE_KEEP, out, size, &used))
            return false;
        p = end;
    }
    return true;
}
