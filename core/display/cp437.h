// The glyphs a PC text screen shows for each byte (code page 437), so that
// bytes 127-255 look on every front end's Unicode screen as they look on a
// DOS screen, and typed characters come back as the same bytes.
#pragma once

#include <array>

extern const std::array<char32_t, 256> cp437_glyphs;

// The byte (128-255) whose glyph is `glyph`, or -1: typed non-ASCII
// characters become the bytes that show them.
int cp437_byte_of(char32_t glyph);
