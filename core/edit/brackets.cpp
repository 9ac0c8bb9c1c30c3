// Bracket matching. The walk goes one character at a time in either
// direction, a line end counting as a line feed, and keeps a depth so that
// pairs nested between the bracket and its partner are skipped. Brackets in
// strings and comments count like any others.
#include "core/edit/brackets.h"

#include <cstring>

#include "core/command/dispatch.h"
#include "core/edit/self_insert.h"
#include "core/command/echo.h"
#include "core/display/redisplay.h"
#include "core/display/terminal.h"
#include "core/text/records.h"

namespace {

// Openers sit at even indexes and closers at odd ones, so a bracket's partner is its neighbour in
// this string: ')' at index 1 pairs with '(' at index 0.
constexpr const char* BRACKET_PAIRS = "()[]{}<>";
constexpr int MATCH_TEXT_MAX = 511;

struct Position {
    Line* line;
    int32_t offset;
};

// An offset equal to the line's length is the line end, read as a line feed.
int char_at(Position p) {
    return p.offset < p.line->used ? line_char(p.line, p.offset) : '\n';
}

// From offset 0 the walk moves onto the previous line's end, its line-feed position; it fails only
// at the start of the first line.
bool step_back(Position* p) {
    if (p->offset > 0) {
        --p->offset;
        return true;
    }
    Line* above = p->line->prev;
    if (above == current_buffer->header) return false;
    p->line = above;
    p->offset = above->used;
    return true;
}

// The line end after the last line is no character: the walk stops there.
bool step_forward(Position* p) {
    Line* header = current_buffer->header;
    if (p->offset < p->line->used) {
        ++p->offset;
    } else {
        if (p->line->next == header) return false;
        p->line = p->line->next;
        p->offset = 0;
    }
    // The position has already moved when this is false, so a caller must stop and not read the
    // character there.
    return !(p->offset == p->line->used && p->line->next == header);
}

// Dot's line is shown with the match somewhere above it in the window.
bool shown_above_dot(const Line* match) {
    const Window* wp = current_window;
    const Line* lp = wp->top_line;
    // Only lines from the window's top down to dot's line are scanned, and no more than the
    // window's rows, so the partner must be visible above dot.
    for (int row = 0; row < wp->rows && lp != wp->dot_line && lp != current_buffer->header; ++row) {
        if (lp == match) return true;
        lp = lp->next;
    }
    return false;
}

void name_matching_line(const Line* lp) {
    // Tabs expand to the next multiple of 8 and control characters show as '^' followed by the
    // character xor 0x40, so 0x01 shows as "^A"; the extra byte leaves room for the terminator.
    char text[MATCH_TEXT_MAX + 1];
    int n = 0;
    for (int32_t i = 0; i < lp->used && n < MATCH_TEXT_MAX; ++i) {
        int c = line_char(lp, i);
        if (c == '\t') {
            do text[n++] = ' ';
            while (n % 8 != 0 && n < MATCH_TEXT_MAX);
        } else if (c < 0x20) {
            text[n++] = '^';
            if (n < MATCH_TEXT_MAX) text[n++] = char(c ^ 0x40);
        } else {
            text[n++] = char(c);
        }
    }
    text[n] = '\0';
    echo_message("Matches %s", text);
}

}  // namespace

CommandStatus find_match(int c, bool typed, bool move, int direction) {
    if (typed) c = last_key() & 0xFF;
    const char* pair = c != 0 ? std::strchr(BRACKET_PAIRS, c) : nullptr;
    int target = c;
    int dir = -1;
    // A closer searches backward for its opener, and an untyped opener searches forward for its
    // closer. A typed opener or any other character searches backward for its own earlier
    // occurrence: ')' gives target '(' and dir -1, while 'x' gives target 'x'.
    if (pair && (pair - BRACKET_PAIRS) % 2 == 1) {
        target = pair[-1];
    } else if (pair && !typed) {
        target = pair[1];
        dir = 1;
    }
    if (direction != 0) dir = direction;

    Window* wp = current_window;
    if (wp->dot_line == current_buffer->header) return STATUS_FALSE;
    Position p = {wp->dot_line, wp->dot_offset};
    // A typed character was just inserted before dot, so the walk starts on it and its first step
    // lands before it.
    if (typed && !step_back(&p)) return STATUS_FALSE;
    int depth = 0;
    for (;;) {
        if (!(dir > 0 ? step_forward(&p) : step_back(&p))) return STATUS_FALSE;
        int ch = char_at(p);
        // Each further c met on the way opens a nested pair, which a later target closes.
        if (ch == target) {
            if (depth == 0) break;
            --depth;
        } else if (ch == c) {
            ++depth;
        }
    }

    // An untyped match, or a typed one already visible above dot, is shown by moving dot there and
    // redrawing, then pausing and putting dot back unless `move` asks that it stay.
    if (!typed || shown_above_dot(p.line)) {
        Line* saved_line = wp->dot_line;
        int32_t saved_offset = wp->dot_offset;
        wp->dot_line = p.line;
        wp->dot_offset = p.offset;
        wp->flags |= WIN_MOVE;
        redisplay();
        if (move) return STATUS_TRUE;
        term_flush();
        term_pause(1);
        term_flush();
        wp->dot_line = saved_line;
        wp->dot_offset = saved_offset;
        wp->flags |= WIN_MOVE;
        redisplay();
        return STATUS_TRUE;
    }
    // The partner is off screen, so its line is named on the echo line.
    name_matching_line(p.line);
    return STATUS_TRUE;
}

namespace {

int char_at_dot() {
    const Window* wp = current_window;
    // At the header there is no text, so the character there counts as a line end.
    if (wp->dot_line == current_buffer->header) return '\n';
    return char_at({wp->dot_line, wp->dot_offset});
}

}  // namespace

CommandStatus blink_match(int, int16_t) {
    return find_match(char_at_dot(), false, false, 0);
}

CommandStatus goto_match(int, int16_t) {
    return find_match(char_at_dot(), false, true, 0);
}

CommandStatus close_bracket(int flags, int16_t n) {
    // An internal call inserts nothing and fails.
    if (flags & ARG_INTERNAL) return STATUS_FALSE;
    for (; n > 0; --n) {
        CommandStatus s = self_insert_command(ARG_INTERNAL, 1);
        if (s != STATUS_TRUE) return s;
        // The bracket stays inserted even when no partner is found; only a beep tells of it.
        if (find_match(0, true, false, 0) != STATUS_TRUE) term_beep();
    }
    return STATUS_TRUE;
}
