// The glyphs a PC text screen shows for each byte (code page 437), so that
// bytes 127-255 look on every front end's Unicode screen as they look on a
// DOS screen, and typed characters come back as the same bytes.
#pragma once

#include <array>

extern const std::array<char32_t, 256> cp437_glyphs;

// The byte (128-255) whose glyph is `glyph`, or -1: typed non-ASCII
// characters become the bytes that show them.
int cp437_byte_of(char32_t glyph);

// Text exchanged with other programs, as the screen shows it: bytes 0-126
// are ASCII (the control bytes stay control characters: the editor shows
// them as ^ and a letter, not as their glyphs); 127-255 are their glyphs.
char32_t cp437_to_unicode(unsigned char byte);
// The byte of such text for a Unicode character (U+007F stays 127 as
// well), or -1 when the character has no form here: the glyphs of the
// control bytes have none, since those bytes never show them.
int cp437_from_unicode(char32_t c);
