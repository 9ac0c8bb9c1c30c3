// The glyph a byte shows in the window: code page 437, so that box-drawing
// bytes draw as lines, one byte one cell.
#pragma once

wchar_t glyph_of_byte(unsigned char byte);
