/*
 * Printable ASCII bytes show as themselves; all others go through cp437_glyphs.
 */
#include "win/view/glyphs.h"

#include "core/display/cp437.h"

wchar_t glyph_of_byte(unsigned char byte) {
    if (byte >= 32 && byte < 127) return wchar_t(byte);
    return wchar_t(cp437_glyphs[byte]);
}
