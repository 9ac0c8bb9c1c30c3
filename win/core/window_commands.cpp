#include "win/core/window_commands.h"

#include <cctype>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "win/core/window_frame.h"
#include "win/view/grid_terminal.h"

namespace {

// Larger numbers than this are read as this: no reply can overflow.
constexpr int ASKED_MAX = 99999;

// One decimal number as "%d" reads it: blanks, a sign, digits. Values past
// the limit stop growing there, so no reply can overflow.
bool read_number(const char** p, int limit, int* value) {
    const char* s = *p;
    while (std::isspace(static_cast<unsigned char>(*s))) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*s))) return false;
    long n = 0;
    for (; std::isdigit(static_cast<unsigned char>(*s)); ++s)
        if (n <= limit) n = n * 10 + (*s - '0');
    *p = s;
    *value = negative ? -1 : (n > limit ? limit : int(n));
    return true;
}

}  // namespace

bool parse_window_size(const char* reply, int* rows, int* cols) {
    const char* p = reply;
    int r, c;
    if (!read_number(&p, ASKED_MAX, &r) || *p++ != ',') return false;
    if (!read_number(&p, ASKED_MAX, &c)) return false;
    if (r <= 0 || c <= 0) return false;
    *rows = r;
    *cols = c;
    return true;
}

CommandStatus toggle_window_menu(int, int16_t) {
    window_menu_toggle();
    return STATUS_TRUE;
}

CommandStatus set_window_size(int, int16_t) {
    char reply[512];
    const CommandStatus status = prompt_read_simple("New rows,cols:", reply, sizeof reply);
    if (status != STATUS_TRUE) return status;
    int rows, cols;
    if (!parse_window_size(reply, &rows, &cols)) {
        echo_message("Give rows,cols as two numbers above 0");
        return STATUS_FALSE;
    }
    const bool cut = rows > WINDOW_MAX_ROWS || cols > WINDOW_MAX_COLS;
    if (rows > WINDOW_MAX_ROWS) rows = WINDOW_MAX_ROWS;
    if (cols > WINDOW_MAX_COLS) cols = WINDOW_MAX_COLS;
    window_resize_cells(rows, cols);
    if (cut) {
        // The window may already have that size and send no notice of one:
        // the size is read again all the same, and the cut is said then.
        note_size_cut();
        queue_command_name("redraw-display");
    }
    return STATUS_TRUE;
}
