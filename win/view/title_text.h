// The window title: the program name, the version's first word and the
// current directory (left out while minimised), and the clock.
#pragma once

#include <cstddef>

// "  %d:%02d%s": hours 13-23 as 1-11 pm, 0-12 unchanged with am.
void format_clock(int hour, int minute, char* out, size_t size);
void format_title(bool minimised, const char* directory, const char* clock, char* out, size_t size);
