// Plain search: the search pattern every search and query-replace share,
// the direction of the last successful search, the forward and backward
// finders, and the search commands.
//
// Searching sees the buffer as one stream of characters: each line's bytes,
// then one line feed (10) after every line but the last. The end of the
// last line is never matched. Letters match their other ASCII case; every
// other byte, 128 to 255 included, matches only itself.
#pragma once

#include <cstdint>

#include "core/base/command.h"

constexpr int SEARCH_PATTERN_SIZE = 80;  // 79 characters and the terminator

constexpr int SEARCH_DIR_NONE = 0;
constexpr int SEARCH_DIR_FORWARD = 1;
constexpr int SEARCH_DIR_BACKWARD = 2;

extern char search_pattern[SEARCH_PATTERN_SIZE];
extern int last_search_dir;  // SEARCH_DIR_*

// True when the bytes are equal or are the same ASCII letter in two cases.
bool chars_equal(int a, int b);

// Search from dot for search_pattern. Forward leaves dot just after the
// match, backward at its start; both set WIN_MOVE. On failure (or with an
// empty pattern) dot stays.
bool find_forward();
bool find_backward();

// Asks for a pattern with the prompt ("%s: ", or "%s: (default %s) " when a
// pattern exists). A non-empty reply becomes the pattern; an empty one keeps
// the old pattern (TRUE) or, without one, gives FALSE. ABORT comes back as is.
CommandStatus prompt_pattern(const char* prompt);

CommandStatus search_forward(int flags, int16_t n);
CommandStatus search_backward(int flags, int16_t n);
CommandStatus search_again(int flags, int16_t n);

void search_reset();
