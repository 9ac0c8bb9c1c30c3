// Replacing and inserting text at dot.
#pragma once

#include <cstdint>

// Replaces the n characters before dot with s: case follows the replaced
// text (first letter, or all) unless exact; LFD in s breaks the line.
bool replace_text(int32_t n, const char* s, bool exact);
// Inserts s at dot, and a line break after it when asked.
bool insert_text(const char* s, bool newline);
