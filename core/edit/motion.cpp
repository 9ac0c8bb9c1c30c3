// Character motion, the buffer ends, the mark and jumping to a line number.
#include "core/edit/motion.h"

#include "core/command/echo.h"
#include "core/text/records.h"

CommandStatus beginning_of_line(int, int16_t) {
    current_window->dot_offset = 0;
    return STATUS_TRUE;
}

CommandStatus end_of_line(int, int16_t) {
    current_window->dot_offset = current_window->dot_line->used;
    return STATUS_TRUE;
}

// A negative count runs forward_char instead, negated in 64 bits so that n = -32768 becomes 32768
// without overflow. Each step at offset 0 crosses a line end onto the end of the line above. On
// the first line it stops wherever it has reached and returns false, staying silent when
// ARG_INTERNAL is set.
CommandStatus backward_char(int flags, int16_t n) {
    if (n < 0) return forward_char(flags, saturate_count(-int64_t{n}));
    Window* wp = current_window;
    for (; n > 0; --n) {
        if (wp->dot_offset > 0) {
            --wp->dot_offset;
            continue;
        }
        Line* above = wp->dot_line->prev;
        if (above == current_buffer->header) {
            if (!(flags & ARG_INTERNAL)) echo_message("Beginning of buffer");
            return STATUS_FALSE;
        }
        wp->dot_line = above;
        wp->dot_offset = above->used;
        wp->flags |= WIN_MOVE;
    }
    return STATUS_TRUE;
}

// Each step past the last character of a line lands at offset 0 of the next line, so a line end
// counts as one character. With ARG_INTERNAL set, callers such as paragraph motion can probe for
// the buffer end without an echo message.
CommandStatus forward_char(int flags, int16_t n) {
    if (n < 0) return backward_char(flags, saturate_count(-int64_t{n}));
    Window* wp = current_window;
    Line* header = current_buffer->header;
    for (; n > 0; --n) {
        Line* lp = wp->dot_line;
        if (wp->dot_offset < lp->used) {
            ++wp->dot_offset;
            continue;
        }
        // The line end after the last line leads nowhere.
        if (lp == header || lp->next == header) {
            if (!(flags & ARG_INTERNAL)) echo_message("End of buffer.");
            return STATUS_FALSE;
        }
        wp->dot_line = lp->next;
        wp->dot_offset = 0;
        wp->flags |= WIN_MOVE;
    }
    return STATUS_TRUE;
}

CommandStatus set_mark_command(int, int16_t) {
    current_window->mark_line = current_window->dot_line;
    current_window->mark_offset = current_window->dot_offset;
    echo_message("Mark set.");
    return STATUS_TRUE;
}

// The mark goes to the old dot first, so exchange-point-and-mark returns there afterwards.
CommandStatus beginning_of_buffer(int flags, int16_t n) {
    set_mark_command(flags, n);
    current_window->dot_line = first_line(current_buffer);
    current_window->dot_offset = 0;
    current_window->flags |= WIN_HARD;
    return STATUS_TRUE;
}

CommandStatus end_of_buffer(int flags, int16_t n) {
    set_mark_command(flags, n);
    Line* last = last_line(current_buffer);  // the header when the buffer is empty
    current_window->dot_line = last;
    current_window->dot_offset = last->used;
    current_window->flags |= WIN_HARD;
    return STATUS_TRUE;
}

// A null mark_line means the mark was never set in this window, so there is nothing to swap with.
CommandStatus exchange_point_and_mark(int, int16_t) {
    Window* wp = current_window;
    if (wp->mark_line == nullptr) {
        echo_message("No mark in this window");
        return STATUS_FALSE;
    }
    Line* lp = wp->dot_line;
    int32_t offset = wp->dot_offset;
    wp->dot_line = wp->mark_line;
    wp->dot_offset = wp->mark_offset;
    wp->mark_line = lp;
    wp->mark_offset = offset;
    wp->flags |= WIN_MOVE;
    return STATUS_TRUE;
}

// Counting is done in 64 bits so that negating INT32_MIN cannot overflow. For example, 3 starts on
// the first line and steps twice, 0 is the last line and -2 is two lines above the last line. Both
// walks stop at a buffer end, so a number past either end lands on the first or the last line.
void goto_line_number(int32_t number) {
    Line* header = current_buffer->header;
    Line* lp;
    if (number > 0) {
        lp = header->next;
        for (int64_t steps = int64_t{number} - 1; steps > 0 && lp->next != header; --steps)
            lp = lp->next;
    } else {
        lp = header->prev;
        for (int64_t steps = -int64_t{number}; steps > 0 && lp->prev != header; --steps)
            lp = lp->prev;
    }
    current_window->dot_line = lp;  // the header itself in an empty buffer
    current_window->dot_offset = 0;
    current_window->flags |= WIN_MOVE;
}

namespace {

// Leading blanks and tabs, an optional sign, then digits; no digits give 0.
// Values past the 32-bit range saturate: either way they name an end line.
int32_t parse_line_number(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    bool negative = false;
    if (*text == '-' || *text == '+') negative = *text++ == '-';
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Capping at one past INT32_MAX stops a long digit string from overflowing int64, and it
        // still lets "-2147483648" negate to exactly INT32_MIN. The positive case is clamped again
        // at the return.
        if (value > INT32_MAX) value = int64_t{INT32_MAX} + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace

CommandStatus goto_line(int flags, int16_t n) {
    int32_t number = n;
    // With an argument, n is the line number and no prompt is shown. A reply status that is not
    // true, such as an abort, returns before dot moves.
    if (!(flags & ARG_ANY)) {
        char reply[32];
        CommandStatus status = prompt_read_simple("Goto line: ", reply, sizeof reply);
        if (status != STATUS_TRUE) return status;
        number = parse_line_number(reply);
    }
    goto_line_number(number);
    return STATUS_TRUE;
}
