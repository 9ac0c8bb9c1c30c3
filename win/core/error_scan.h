// Compiler messages in a log: a line that starts with a file name holding a
// "." and no blank, then "(", the line number and ")"; the rest is free
// text, as in foo.c(123) : error ... . Both parts are bounded: a longer
// name or number means the line is not a message, so nothing is ever cut.
#pragma once

#include <cstddef>

#include "core/text/records.h"

constexpr int ERROR_LINE_DIGITS = 10;

struct ErrorPlace {
    char file[FILE_NAME_SIZE];         // empty: nothing to visit
    char line[ERROR_LINE_DIGITS + 1];  // empty: no line to go to
};

// True when the text is a message; place then holds its file and line.
bool scan_error_line(const unsigned char* text, size_t length, ErrorPlace* place);
// Moves the current window's dot down line by line to the next message;
// false (dot on the last line) when there is none.
bool find_next_error(ErrorPlace* place);
