// The forward and backward finders and the plain search commands.
//
// A search never steps through the buffer a character at a time: it scans
// each line's bytes for the pattern's first (forward) or last (backward)
// character with byte_scan, compares the rest of the pattern in place, and
// crosses into the neighbouring line only when a candidate runs into the
// line end.
#include "core/edit/search.h"

#include <cstdio>
#include <cstring>

#include "core/base/messages.h"
#include "core/command/echo.h"
#include "core/edit/byte_scan.h"
#include "core/text/records.h"

char search_pattern[SEARCH_PATTERN_SIZE] = "";
int last_search_dir = SEARCH_DIR_NONE;

bool chars_equal(int a, int b) {
    return byte_matches(byte_key(a), uint8_t(b));
}

namespace {

struct Position {
    Line* line;
    int32_t offset;
};

// The pattern as keys ready for comparison.
struct Pattern {
    ByteKey keys[SEARCH_PATTERN_SIZE];
    int length;
};

Pattern compile_pattern() {
    Pattern p{};
    p.length = int(std::strlen(search_pattern));
    for (int i = 0; i < p.length; ++i)
        p.keys[i] = byte_key(static_cast<unsigned char>(search_pattern[i]));
    return p;
}

constexpr ByteKey LINE_FEED{10, 0};

// Compares keys[from, length) with the stream starting at (lp, i), where i
// may be lp->used (the line feed). Returns the position after the last
// matched character, or a null line when they differ or the stream ends.
Position match_forward(const Pattern& p, int from, Line* lp, int32_t i, const Line* header) {
    for (int k = from; k < p.length;) {
        const uint8_t* text = line_text(lp);
        // The bytes of this line that the rest of the pattern can cover.
        int32_t stop = lp->used;
        if (stop - i > p.length - k) stop = i + (p.length - k);
        for (; i < stop; ++i, ++k)
            if (!byte_matches(p.keys[k], text[i])) return {nullptr, 0};
        if (k == p.length) break;
        // The line end: one line feed, except after the last line.
        if (lp->next == header || !byte_matches(p.keys[k], 10)) return {nullptr, 0};
        ++k;
        lp = lp->next;
        i = 0;
    }
    return {lp, i};
}

// The mirror: compares keys[0, to] backwards with the stream ending at the
// character before (lp, i), where i = lp->used + 1 stands for the line feed
// after lp. Returns the position of the first matched character.
Position match_backward(const Pattern& p, int to, Line* lp, int32_t i, const Line* header) {
    int k = to;
    for (;;) {
        if (i > lp->used) {  // the line feed after lp
            if (!byte_matches(p.keys[k], 10)) return {nullptr, 0};
            i = lp->used;
            if (k-- == 0) return {lp, i};
        }
        const uint8_t* text = line_text(lp);
        int32_t stop = i - (k + 1);
        if (stop < 0) stop = 0;
        for (; i > stop; --k) {
            if (!byte_matches(p.keys[k], text[--i])) return {nullptr, 0};
            if (k == 0) return {lp, i};
        }
        // Before the line start lies the line feed of the line above.
        if (lp->prev == header) return {nullptr, 0};
        lp = lp->prev;
        i = lp->used + 1;
    }
}

void put_dot(Position at) {
    Window* wp = current_window;
    wp->dot_line = at.line;
    wp->dot_offset = at.offset;
    wp->flags |= WIN_MOVE;
}

}  // namespace

bool find_forward() {
    const Pattern p = compile_pattern();
    if (p.length == 0) return false;
    const Line* header = current_buffer->header;
    const ByteKey first = p.keys[0];
    const bool first_is_line_feed = byte_matches(first, 10);
    Line* lp = current_window->dot_line;
    int32_t from = current_window->dot_offset;
    for (; lp != header; lp = lp->next, from = 0) {
        const uint8_t* text = line_text(lp);
        const int32_t used = lp->used;
        while (from < used) {
            int64_t hit = scan_forward(text + from, used - from, first);
            if (hit < 0) break;
            int32_t i = from + int32_t(hit);
            Position end = match_forward(p, 1, lp, i + 1, header);
            if (end.line) {
                put_dot(end);
                return true;
            }
            from = i + 1;
        }
        if (first_is_line_feed && lp->next != header) {
            Position end = match_forward(p, 1, lp->next, 0, header);
            if (end.line) {
                put_dot(end);
                return true;
            }
        }
    }
    return false;
}

bool find_backward() {
    const Pattern p = compile_pattern();
    if (p.length == 0) return false;
    const Line* header = current_buffer->header;
    const ByteKey last = p.keys[p.length - 1];
    const bool last_is_line_feed = byte_matches(last, 10);
    Line* lp = current_window->dot_line;
    int32_t limit = current_window->dot_offset;
    // Dot on the header stands after the last line, whose end is no character.
    if (lp == header) {
        lp = lp->prev;
        limit = lp->used;
    }
    bool line_feed_after = false;  // the line feed after lp lies before dot
    for (; lp != header; lp = lp->prev, limit = lp->used, line_feed_after = true) {
        if (line_feed_after && last_is_line_feed) {
            Position start = p.length == 1 ? Position{lp, int32_t(lp->used)}
                                           : match_backward(p, p.length - 2, lp, lp->used, header);
            if (start.line) {
                put_dot(start);
                return true;
            }
        }
        const uint8_t* text = line_text(lp);
        while (limit > 0) {
            int64_t hit = scan_backward(text, limit, last);
            if (hit < 0) break;
            int32_t i = int32_t(hit);
            Position start =
                p.length == 1 ? Position{lp, i} : match_backward(p, p.length - 2, lp, i, header);
            if (start.line) {
                put_dot(start);
                return true;
            }
            limit = i;
        }
    }
    return false;
}

CommandStatus prompt_pattern(const char* prompt) {
    char reply[SEARCH_PATTERN_SIZE];
    CommandStatus status =
        search_pattern[0]
            ? prompt_read_simple("%s: (default %s) ", reply, sizeof reply, prompt, search_pattern)
            : prompt_read_simple("%s: ", reply, sizeof reply, prompt);
    if (status == STATUS_ABORT) return status;
    // A replayed macro answers TRUE even with an empty line: that too keeps
    // the old pattern.
    if (status == STATUS_TRUE && reply[0]) {
        std::memcpy(search_pattern, reply, sizeof search_pattern);
        return STATUS_TRUE;
    }
    return status_of(search_pattern[0] != '\0');
}

namespace {

CommandStatus search_failed() {
    echo_message("Search failed: \"%s\"", search_pattern);
    return STATUS_FALSE;
}

}  // namespace

CommandStatus search_forward(int, int16_t) {
    CommandStatus status = prompt_pattern("Search");
    if (status != STATUS_TRUE) return status;
    if (!find_forward()) return search_failed();
    last_search_dir = SEARCH_DIR_FORWARD;
    return STATUS_TRUE;
}

CommandStatus search_backward(int, int16_t) {
    CommandStatus status = prompt_pattern("Search backward");
    if (status != STATUS_TRUE) return status;
    if (!find_backward()) return search_failed();
    last_search_dir = SEARCH_DIR_BACKWARD;
    return STATUS_TRUE;
}

CommandStatus search_again(int, int16_t) {
    bool found;
    switch (last_search_dir) {
        case SEARCH_DIR_FORWARD: found = find_forward(); break;
        case SEARCH_DIR_BACKWARD: found = find_backward(); break;
        default: echo_message("No last search"); return STATUS_FALSE;
    }
    return found ? STATUS_TRUE : search_failed();
}

void search_reset() {
    search_pattern[0] = '\0';
    last_search_dir = SEARCH_DIR_NONE;
}
