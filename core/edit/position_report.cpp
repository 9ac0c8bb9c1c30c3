// Reports of where dot is: line, column, character count and screen row.
#include <cinttypes>
#include <cstdio>

#include "core/command/echo.h"
#include "core/edit/basic.h"
#include "core/text/records.h"

namespace {

struct DotPosition {
    int32_t line;    // from 1; the header counts one past the last line
    int64_t before;  // characters before dot, line ends counting one
    int64_t total;   // characters in the buffer; the last line end does not count
    int at_dot;      // character at dot, 10 at a line end
    int32_t row;     // screen row, from 1
    int32_t column;  // from 1
    int32_t percent;
};

DotPosition find_dot_position() {
    const Window* wp = current_window;
    const Line* header = current_buffer->header;
    DotPosition pos{};
    pos.at_dot = '\n';
    int32_t number = 0;
    bool found = false;
    for (const Line* lp = header->next; lp != header; lp = lp->next) {
        ++number;
        if (lp == wp->dot_line) {
            found = true;
            pos.line = number;
            pos.before = pos.total + wp->dot_offset;
            if (wp->dot_offset < lp->used) pos.at_dot = line_char(lp, wp->dot_offset);
        }
        pos.total += lp->used + (lp->next != header ? 1 : 0);
    }
    if (!found) {  // dot on the header: after everything
        pos.line = number + 1;
        pos.before = pos.total;
    }
    pos.percent = pos.total == 0 ? 100 : static_cast<int32_t>(pos.before * 100 / pos.total);
    int32_t rows_down = 0;
    for (const Line* lp = wp->top_line; lp != wp->dot_line && lp != header; lp = lp->next)
        ++rows_down;
    pos.row = wp->top_row + 1 + rows_down;
    pos.column = current_column();
    return pos;
}

}  // namespace

CommandStatus what_cursor_position(int, int16_t) {
    DotPosition pos = find_dot_position();
    // A control character shows as ^ and a letter, as the echo line writes it.
    char shown[3] = {static_cast<char>(pos.at_dot), 0, 0};
    if (pos.at_dot < 0x20) {
        shown[0] = '^';
        shown[1] = static_cast<char>(pos.at_dot ^ 0x40);
    }
    char text[512];
    std::snprintf(text, sizeof text,
                  "Char: %s (0%o)  point=%" PRId64 "(%d%c) line=%d  row=%d  col=%d", shown,
                  static_cast<unsigned>(pos.at_dot), pos.before, pos.percent, '%', pos.line,
                  pos.row, pos.column);
    echo_message("%s", text);
    return STATUS_TRUE;
}

CommandStatus what_line(int, int16_t) {
    DotPosition pos = find_dot_position();
    char text[512];
    std::snprintf(text, sizeof text, "Line %d Col %d (%d%c)", pos.line, pos.column, pos.percent,
                  '%');
    echo_message("%s", text);
    return STATUS_TRUE;
}
