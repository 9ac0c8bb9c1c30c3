/*
 * Checks the text store's invariants in one pass and reports only the first broken one, as text in
 * why. Windows are walked first, top to bottom: they must tile the screen from row 0, each
 * followed by its mode line, and end just above the echo line, and each window's top, dot and mark
 * must lie in its buffer's ring with offsets in range. Then each buffer's window count, ring links
 * and saved positions are checked, and last the kill buffer's indices.
 */
#include "core/text/sanity_check.h"

#include <cstdio>

#include "core/base/screen.h"
#include "core/text/kill_buffer.h"
#include "core/text/records.h"

namespace {

// Writes text into why, cut to size bytes, and returns false, so that each check can end with
// return fail(...).
bool fail(char* why, size_t size, const char* text) {
    std::snprintf(why, size, "%s", text);
    return false;
}

// Walks the ring once round from the header, so the cost grows with the line count; the header
// itself counts as in the ring, since dot and mark may stand on it.
bool in_ring(const Buffer* bp, const Line* target) {
    const Line* lp = bp->header;
    do {
        if (lp == target) return true;
        lp = lp->next;
    } while (lp != bp->header);
    return false;
}

// The header holds no text, so only offset 0 is allowed there; on a text line, offset used (the
// line's end) is allowed too.
bool offset_ok(const Buffer* bp, const Line* lp, int32_t offset) {
    int32_t limit = lp == bp->header ? 0 : lp->used;
    return offset >= 0 && offset <= limit;
}

// Follows only next links, checking that each line's next points back through prev and that no
// line uses more bytes than it has.
bool ring_ok(const Buffer* bp) {
    const Line* lp = bp->header;
    if (bp->header->used != 0) return false;
    do {
        if (lp->next->prev != lp || lp->used > lp->size) return false;
        lp = lp->next;
    } while (lp != bp->header);
    return true;
}

}  // namespace

bool sanity_check(char* why, size_t size) {
    int16_t expected_row = 0;
    bool current_found = false;
    for (const Window* wp = window_list; wp; wp = wp->next) {
        if (wp->top_row != expected_row) return fail(why, size, "windows do not tile the screen");
        if (wp->rows < 1) return fail(why, size, "a window has no text row");
        // The row after a window's text rows is its mode line: top_row 0 with 10 rows puts the
        // next window at row 11.
        expected_row = int16_t(wp->top_row + wp->rows + 1);
        const Buffer* bp = wp->buffer;
        if (!in_ring(bp, wp->top_line)) return fail(why, size, "top line not in the buffer");
        if (!in_ring(bp, wp->dot_line)) return fail(why, size, "dot line not in the buffer");
        if (!offset_ok(bp, wp->dot_line, wp->dot_offset))
            return fail(why, size, "dot offset out of range");
        if (wp->mark_line) {
            if (!in_ring(bp, wp->mark_line)) return fail(why, size, "mark line not in the buffer");
            if (!offset_ok(bp, wp->mark_line, wp->mark_offset))
                return fail(why, size, "mark offset out of range");
        }
        current_found = current_found || wp == current_window;
    }
    // Row screen_rows - 1 is the echo line: with 25 rows, the last window must end so that
    // expected_row is 24.
    if (expected_row != screen_rows - 1)
        return fail(why, size, "windows do not reach the echo line");
    if (!current_found) return fail(why, size, "current window is not in the window list");
    // current_window is read only after it was found in the list, so an empty list or a null
    // current window has already failed above.
    if (current_buffer != current_window->buffer)
        return fail(why, size, "current buffer is not the current window's");
    for (const Buffer* bp = buffer_list; bp; bp = bp->next) {
        int count = 0;
        for (const Window* wp = window_list; wp; wp = wp->next) count += wp->buffer == bp;
        if (count != bp->window_count) return fail(why, size, "window count is wrong");
        if (!ring_ok(bp)) return fail(why, size, "line ring is broken");
        if (!in_ring(bp, bp->dot_line)) return fail(why, size, "saved dot not in the buffer");
        if (bp->mark_line && !in_ring(bp, bp->mark_line))
            return fail(why, size, "saved mark not in the buffer");
        // A buffer in no window gets its saved dot and mark back when shown.
        if (bp->window_count == 0 && !offset_ok(bp, bp->dot_line, bp->dot_offset))
            return fail(why, size, "saved dot offset out of range");
        if (bp->window_count == 0 && bp->mark_line &&
            !offset_ok(bp, bp->mark_line, bp->mark_offset))
            return fail(why, size, "saved mark offset out of range");
    }
    int32_t start = kill_start_index(), used = kill_used_index(), total = kill_size_value();
    // The kill buffer's indices must keep 0 <= start <= used <= total.
    if (start < 0 || start > used || used > total) return fail(why, size, "kill buffer indices");
    return true;
}
