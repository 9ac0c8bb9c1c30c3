/*
 * Finds "file(line)" error locations in a buffer: scan_error_line pulls the file name and line
 * number out of one line of text, and find_next_error moves the current window's dot down the
 * buffer, one line at a time, until a line scans. Both write into the same ErrorPlace, whose file
 * and line strings start out empty on every scan.
 */
#include "win/core/error_scan.h"

namespace {

bool is_blank(unsigned char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

bool scan_error_line(const unsigned char* text, size_t length, ErrorPlace* place) {
    place->file[0] = '\0';
    place->line[0] = '\0';
    // A line that starts with a blank is never an error line.
    if (length == 0 || is_blank(text[0])) return false;
    size_t i = 0;
    size_t name_length = 0;
    bool dot = false;
    for (;; ++i) {
        if (i == length || is_blank(text[i])) return false;
        // A '(' ends the name only after a dot has been seen, so "main.c(42)" gives "main.c" but
        // "f(1)" is rejected when it reaches the blank or the end.
        if (text[i] == '(' && dot) break;
        if (name_length + 1 >= sizeof place->file) return false;
        dot = dot || text[i] == '.';
        place->file[name_length++] = char(text[i]);
    }
    place->file[name_length] = '\0';
    ++i;  // past "("
    // A line ending right after "(" still counts, with an empty line number.
    if (i == length) return true;
    // Only the first character must be a digit; the rest, up to ')' or the end of the text, are
    // copied as they are.
    if (text[i] < '0' || text[i] > '9') {
        place->file[0] = '\0';
        return true;
    }
    size_t digits = 0;
    for (; i < length && text[i] != ')'; ++i) {
        if (digits == ERROR_LINE_DIGITS) {
            place->file[0] = '\0';
            place->line[0] = '\0';
            return false;
        }
        place->line[digits++] = char(text[i]);
    }
    place->line[digits] = '\0';
    return true;
}

bool find_next_error(ErrorPlace* place) {
    Window* wp = current_window;
    const Line* header = wp->buffer->header;
    // The scan starts at the line after dot, so calling it again finds the next error; if none is
    // found, dot is left on the last line.
    while (wp->dot_line->next != header) {
        wp->dot_line = wp->dot_line->next;
        wp->dot_offset = 0;
        wp->flags |= WIN_MOVE;
        if (scan_error_line(line_text(wp->dot_line), wp->dot_line->used, place)) return true;
    }
    return false;
}
