/*
 * Edits lines of the current buffer at the current window's dot: inserting repeated characters,
 * splitting a line, deleting forward across line ends into the kill buffer, joining a line with
 * the next, and setting one character. Any edit that moves text between line records also moves
 * every reference to those records: each window's top line, dot and mark, and each buffer's saved
 * dot and mark, so no position is left on a freed record or past a line's end. Edits in a
 * read-only buffer are refused with a beep. Changed lines are marked LINE_TOUCHED, and the
 * line-number cache is told when a line is inserted, replaced or removed. A line that outgrows its
 * capacity is copied into a fresh record that takes its place in the ring.
 */
#include "core/text/line_edit.h"

#include <cstdint>
#include <cstring>

#include "core/base/messages.h"
#include "core/text/chars.h"
#include "core/text/kill_buffer.h"
#include "core/text/line_number.h"

namespace {

constexpr int64_t LINE_LIMIT = INT32_MAX;

// Only the current buffer is checked, since every edit here works on current_window's buffer.
bool readonly_refused() {
    if (current_buffer->flags & BUF_READONLY) {
        echo_beep();
        return true;
    }
    return false;
}

// Saved positions of buffers follow a line that is replaced or freed; their
// offsets are kept inside the new line.
void relink_saved(Line* old_lp, Line* new_lp) {
    // Only positions on old_lp move; an offset past the new line's length is cut to its end, so a
    // saved dot at 10 on a line now 4 long becomes 4.
    for (Buffer* bp = buffer_list; bp; bp = bp->next) {
        if (bp->dot_line == old_lp) {
            bp->dot_line = new_lp;
            if (bp->dot_offset > new_lp->used) bp->dot_offset = new_lp->used;
        }
        if (bp->mark_line == old_lp) {
            bp->mark_line = new_lp;
            if (bp->mark_offset > new_lp->used) bp->mark_offset = new_lp->used;
        }
    }
}

}  // namespace

// Window references move with their offsets unchanged, so callers adjust window offsets
// themselves; saved buffer offsets are only clamped.
void relink_references(Line* old_lp, Line* new_lp) {
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->top_line == old_lp) wp->top_line = new_lp;
        if (wp->dot_line == old_lp) wp->dot_line = new_lp;
        if (wp->mark_line == old_lp) wp->mark_line = new_lp;
    }
    relink_saved(old_lp, new_lp);
}

// References to the freed line go to the start of the line after it, at offset 0.
void line_free(Line* lp) {
    Line* next = lp->next;
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->top_line == lp) wp->top_line = next;
        if (wp->dot_line == lp) {
            wp->dot_line = next;
            wp->dot_offset = 0;
        }
        if (wp->mark_line == lp) {
            wp->mark_line = next;
            wp->mark_offset = 0;
        }
    }
    for (Buffer* bp = buffer_list; bp; bp = bp->next) {
        if (bp->dot_line == lp) {
            bp->dot_line = next;
            bp->dot_offset = 0;
        }
        if (bp->mark_line == lp) {
            bp->mark_line = next;
            bp->mark_offset = 0;
        }
    }
    line_number_forget();
    line_release(lp);
}

void line_release(Line* lp) {
    // Each link is tested first, so a record with no neighbour on one side can still be released.
    if (lp->prev) lp->prev->next = lp->next;
    if (lp->next) lp->next->prev = lp->prev;
    line_dispose(lp);
}

bool linsert(int32_t n, int c) {
    if (readonly_refused()) return false;
    note_change(WIN_EDIT);
    Window* cw = current_window;
    Line* lp = cw->dot_line;
    int32_t d = cw->dot_offset;
    if (n < 0) n = 0;
    // Dot on the header is the end of the buffer, where only offset 0 is valid. The characters go
    // into a new line before the header, which becomes the buffer's last line.
    if (lp == current_buffer->header) {
        if (d != 0) {
            echo_message("Bug!: linsert");
            return false;
        }
        Line* np = line_alloc_spare(n);
        if (!np) return false;
        np->flags |= LINE_TOUCHED;
        link_before(lp, np);
        line_number_inserted(current_buffer, np);
        std::memset(line_text(np), c, size_t(n));
        // Windows whose top, dot or mark was the header move to the new line; only the current
        // window's dot offset is set, to just past the n characters.
        for (Window* wp = window_list; wp; wp = wp->next) {
            if (wp->top_line == lp) wp->top_line = np;
            if (wp->dot_line == lp) wp->dot_line = np;
            if (wp->mark_line == lp) wp->mark_line = np;
        }
        cw->dot_offset = n;
        return true;
    }
    Line* np = lp;
    // Too little capacity: a new record with spare room is made, with the text before d at its
    // front and the text after d n places further on, leaving the gap that the memset below fills.
    // For example, used 5, capacity 8 and n 4 give 9 > 8, so line_alloc_spare(9) makes capacity (9
    // + 16) & ~15 = 16.
    if (int64_t(lp->used) + n > lp->size) {
        // Lengths are capped at INT32_MAX so that used plus n stays within 32 bits.
        if (int64_t(lp->used) + n > LINE_LIMIT) {
            report_no_memory(WIDE_LINE_OVERHEAD + lp->used + n);
            return false;
        }
        np = line_alloc_spare(lp->used + n);
        if (!np) return false;
        np->flags |= LINE_TOUCHED;
        std::memcpy(line_text(np), line_text(lp), size_t(d));
        std::memcpy(line_text(np) + d + n, line_text(lp) + d, size_t(lp->used - d));
        ring_replace(lp, np);
        line_number_replaced(current_buffer, lp, np);
    } else {
        lp->flags |= LINE_TOUCHED;
        std::memmove(line_text(lp) + d + n, line_text(lp) + d, size_t(lp->used - d));
        lp->used += n;
    }
    std::memset(line_text(np) + d, c, size_t(n));
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->top_line == lp) wp->top_line = np;
        if (wp->dot_line == lp) {
            wp->dot_line = np;
            // The current window's dot always moves past the new characters. Another window's dot
            // moves only when it lies after d, and a mark exactly at d stays in front of them.
            if (wp == cw || wp->dot_offset > d) wp->dot_offset += n;
        }
        if (wp->mark_line == lp) {
            wp->mark_line = np;
            if (wp->mark_offset > d) wp->mark_offset += n;
        }
    }
    // Saved positions are moved and the old record disposed only after the window loop, since that
    // loop still compares against lp.
    if (np != lp) {
        relink_saved(lp, np);
        line_dispose(lp);
    }
    return true;
}

bool split_line() {
    if (readonly_refused()) return false;
    note_change(WIN_HARD);
    Line* lp = current_window->dot_line;
    int32_t d = current_window->dot_offset;
    // At offset 0 no text moves: an empty line is linked in front and dot stays at the start of
    // its own line, now the second. Only a window whose top was lp gets the new empty line on top.
    if (d == 0) {
        Line* np = line_alloc_spare(0);
        if (!np) return false;
        np->flags |= LINE_TOUCHED;
        link_before(lp, np);
        line_number_inserted(current_buffer, np);
        for (Window* wp = window_list; wp; wp = wp->next)
            if (wp->top_line == lp) wp->top_line = np;
        return true;
    }
    // Otherwise the text from d on goes into a new line after lp, and lp is cut to d. Any dot or
    // mark at or after d follows its text: "abcdef" split at 2 leaves "ab" and "cdef", and a dot
    // at 4 becomes 2 on the new line.
    Line* np = line_alloc_spare(lp->used - d);
    if (!np) return false;
    np->flags |= LINE_TOUCHED;
    std::memcpy(line_text(np), line_text(lp) + d, size_t(lp->used - d));
    // Splitting at the very end leaves lp's characters as they were, so lp is not marked touched.
    if (d != lp->used) lp->flags |= LINE_TOUCHED;
    lp->used = d;
    link_before(lp->next, np);
    line_number_inserted(current_buffer, np);
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->dot_line == lp && wp->dot_offset >= d) {
            wp->dot_line = np;
            wp->dot_offset -= d;
        }
        if (wp->mark_line == lp && wp->mark_offset >= d) {
            wp->mark_line = np;
            wp->mark_offset -= d;
        }
    }
    relink_saved(lp, lp);  // clamps saved offsets into the shortened line
    return true;
}

bool ldelete(int32_t n, KillMode kill_mode) {
    if (readonly_refused()) return false;
    if (n < 0) return false;  // a count from a broken caller; nothing to take
    // With nothing stored yet, even a backward kill appends.
    if (kill_length() == 0) kill_mode = KILL_APPEND;
    // Each pass takes at most the characters from dot to the line's end. At the line's end it
    // joins the next line and counts that line end as one character, stored in the kill buffer as
    // 10.
    while (n != 0) {
        Line* lp = current_window->dot_line;
        int32_t d = current_window->dot_offset;
        // Nothing follows the header; false, with whatever earlier passes deleted already gone.
        if (lp == current_buffer->header) return false;
        int32_t chunk = lp->used - d;
        if (chunk > n) chunk = n;
        if (chunk == 0) {
            // At the end of the last line there is no line end to delete.
            if (lp == current_buffer->header->prev) return false;
            note_change(WIN_HARD);
            if (!join_line()) return false;
            if (kill_mode != KILL_NONE && !kinsert('\n', kill_mode)) return false;
            --n;
            continue;
        }
        note_change(WIN_EDIT);
        const unsigned char* text = line_text(lp) + d;
        // The text is stored before it is removed from the line, so a failure to store leaves this
        // chunk in place.
        if (kill_mode == KILL_APPEND) {
            if (!kill_append(text, chunk)) return false;
        } else if (kill_mode == KILL_PREPEND) {
            if (!kill_prepend(text, chunk)) return false;
        } else if (kill_mode != KILL_NONE) {
            fatal_error("broken ldelete call");
        }
        std::memmove(line_text(lp) + d, line_text(lp) + d + chunk, size_t(lp->used - d - chunk));
        lp->used -= chunk;
        lp->flags |= LINE_TOUCHED;
        for (Window* wp = window_list; wp; wp = wp->next) {
            // Positions inside the deleted range collapse to d, and positions after it move back
            // by chunk. With d 2 and chunk 3, a dot at 4 goes to 1 and is clamped to 2; a dot at 7
            // goes to 4.
            if (wp->dot_line == lp && wp->dot_offset >= d) {
                wp->dot_offset -= chunk;
                if (wp->dot_offset < d) wp->dot_offset = d;
            }
            if (wp->mark_line == lp && wp->mark_offset >= d) {
                wp->mark_offset -= chunk;
                if (wp->mark_offset < d) wp->mark_offset = d;
            }
        }
        // Saved buffer offsets are not shifted like window offsets, only cut to the new length.
        relink_saved(lp, lp);
        n -= chunk;
    }
    return true;
}

bool join_line() {
    if (readonly_refused()) return false;
    Line* lp = current_window->dot_line;
    Line* mp = lp->next;
    // No line end follows the last line, nor the end of the buffer itself.
    if (mp == current_buffer->header || lp == current_buffer->header) return true;
    int32_t before = lp->used;
    // When mp's text fits in lp's spare capacity, it is appended in place and only mp is freed;
    // references to mp move to lp with lp's old length added.
    if (mp->used <= lp->size - lp->used) {
        lp->flags |= LINE_TOUCHED;
        std::memcpy(line_text(lp) + lp->used, line_text(mp), size_t(mp->used));
        for (Window* wp = window_list; wp; wp = wp->next) {
            if (wp->top_line == mp) wp->top_line = lp;
            if (wp->dot_line == mp) {
                wp->dot_line = lp;
                wp->dot_offset += before;
            }
            if (wp->mark_line == mp) {
                wp->mark_line = lp;
                wp->mark_offset += before;
            }
        }
        lp->used += mp->used;
        // The cache and saved positions are updated while mp is still a valid record, before it is
        // unlinked and disposed.
        line_number_removed(current_buffer, mp);
        relink_saved(mp, lp);
        lp->next = mp->next;
        mp->next->prev = lp;
        line_dispose(mp);
        return true;
    }
    if (int64_t(lp->used) + mp->used > LINE_LIMIT) {
        report_no_memory(WIDE_LINE_OVERHEAD + lp->used + mp->used);
        return false;
    }
    // Otherwise both texts go into a new record of the exact combined length, which replaces both
    // in the ring. References to lp keep their offsets and those on mp gain lp's old length, so
    // for "ab" joined with "cde" a mark at 1 on mp becomes 3.
    Line* np = line_alloc(lp->used + mp->used);
    if (!np) return false;
    std::memcpy(line_text(np), line_text(lp), size_t(lp->used));
    std::memcpy(line_text(np) + lp->used, line_text(mp), size_t(mp->used));
    // The new line is marked touched only when both parts had text; joining with an empty line
    // leaves the same characters.
    if (lp->used > 0 && mp->used > 0) np->flags |= LINE_TOUCHED;
    line_number_removed(current_buffer, mp);
    line_number_replaced(current_buffer, lp, np);
    np->prev = lp->prev;
    np->next = mp->next;
    lp->prev->next = np;
    mp->next->prev = np;
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->top_line == lp || wp->top_line == mp) wp->top_line = np;
        if (wp->dot_line == lp) {
            wp->dot_line = np;
        } else if (wp->dot_line == mp) {
            wp->dot_line = np;
            wp->dot_offset += before;
        }
        if (wp->mark_line == lp) {
            wp->mark_line = np;
        } else if (wp->mark_line == mp) {
            wp->mark_line = np;
            wp->mark_offset += before;
        }
    }
    relink_saved(lp, np);
    relink_saved(mp, np);
    line_dispose(lp);
    line_dispose(mp);
    return true;
}

// There is no bounds check: offset must lie within the line's text, and the line's length is not
// changed.
void line_put_char(Line* lp, int32_t offset, int c) {
    lp->flags |= LINE_TOUCHED;
    line_text(lp)[offset] = static_cast<unsigned char>(c);
}
