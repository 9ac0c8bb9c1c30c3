// Window commands. The windows always tile the rows above the echo line,
// each has at least one text row, and current_buffer follows
// current_window. All walks over lines are bounded by row counts.
#include "core/display/window_cmds.h"
#include "core/base/memory.h"
#include "core/display/display_build.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/messages.h"
#include "core/display/redisplay.h"
#include "core/display/terminal.h"
#include "core/text/records.h"

namespace {

// Both the window text and its mode line are rebuilt.
constexpr uint16_t WIN_REDRAW = WIN_HARD | WIN_MODE;

Line* lines_down(const Buffer* bp, Line* lp, int n) {
    // Stops once lp becomes the header, so the result can be the header when the buffer has fewer
    // than n lines left.
    for (int i = 0; i < n && lp != bp->header; ++i) lp = lp->next;
    return lp;
}

Line* lines_up(const Buffer* bp, Line* lp, int n) {
    // Stops on the first line, never stepping onto the header.
    for (int i = 0; i < n && lp->prev != bp->header; ++i) lp = lp->prev;
    return lp;
}

Window* window_above(const Window* wp) {
    Window* above = nullptr;
    // Walks from the head of window_list, so wp must still be linked; null when wp is first.
    for (Window* w = window_list; w != wp; w = w->next) above = w;
    return above;
}

Window* last_window() {
    Window* wp = window_list;
    while (wp->next != nullptr) wp = wp->next;
    return wp;
}

// The window that gives or takes rows: the one below, or above for the last.
Window* adjacent_window(const Window* wp) {
    return wp->next != nullptr ? wp->next : window_above(wp);
}

// A window leaves its buffer; the last one to leave keeps dot and mark.
void release_buffer(const Window* wp) {
    Buffer* bp = wp->buffer;
    // Only the window whose release brings the count to 0 writes dot and mark back to the buffer.
    if (--bp->window_count == 0) {
        bp->dot_line = wp->dot_line;
        bp->dot_offset = wp->dot_offset;
        bp->mark_line = wp->mark_line;
        bp->mark_offset = wp->mark_offset;
    }
}

// Rows between the window's top line and its dot line, counted only as far
// as `limit` + 1: beyond that the exact number does not matter.
int rows_to_dot(const Window* wp, int limit) {
    int d = 0;
    // The loop ends once d passes limit, so d is at most limit + 1; with limit 2 and dot ten lines
    // down it returns 3.
    for (const Line* lp = wp->top_line; lp != wp->dot_line && d <= limit; lp = lp->next) ++d;
    return d;
}

}  // namespace

CommandStatus recenter(int flags, int16_t n) {
    int16_t row = 0;
    // With an argument, n ≥ 0 becomes n + 1 and saturate_count keeps 32767 + 1 within int16_t; a
    // negative n is kept; without one, row stays 0.
    if (flags & ARG_ANY) row = n >= 0 ? saturate_count(int64_t{n} + 1) : n;
    current_window->force_row = row;
    current_window->flags |= WIN_FORCE;
    screen_garbled = true;
    return STATUS_TRUE;
}

CommandStatus redraw_display(int, int16_t) {
    const int16_t old_rows = screen_rows;
    const int16_t old_cols = screen_cols;
    if (display_build.clear_view) display_build.clear_view();
    term_resize();
    // Same size: a full repaint is enough and the windows keep their rows.
    if (screen_rows == old_rows && screen_cols == old_cols) {
        screen_garbled = true;
        return STATUS_TRUE;
    }
    Window* last = last_window();
    // The last window needs a text row, its mode line and the echo line: with top_row 20, at least
    // 23 screen rows.
    if (screen_rows < last->top_row + 3) {
        display_alert(display_build.alert ? "Some window too small." : "Display unusable");
        return STATUS_FALSE;
    }
    // Only the last window takes up the change in height; the windows above keep their rows.
    last->rows = static_cast<int16_t>(screen_rows - last->top_row - 2);
    screen_garbled = true;
    redisplay();
    echo_message("New size %d by %d", screen_rows, screen_cols);
    return STATUS_TRUE;
}

CommandStatus split_window_vertically(int, int16_t) {
    Window* wp = current_window;
    // A 3-row window gives upper 1 and lower 1 with the new mode line between.
    if (wp->rows < 3) {
        echo_message("Cannot split a %d line window", wp->rows);
        return STATUS_FALSE;
    }
    auto* nw = static_cast<Window*>(mem_calloc(1, sizeof(Window)));
    if (nw == nullptr) {
        report_no_memory(int64_t(sizeof(Window)));
        return STATUS_FALSE;
    }
    ++wp->buffer->window_count;
    nw->buffer = wp->buffer;
    nw->dot_line = wp->dot_line;
    nw->dot_offset = wp->dot_offset;
    nw->mark_line = wp->mark_line;
    nw->mark_offset = wp->mark_offset;

    // The 1 subtracted is the upper part's new mode line: 10 rows give upper 4, one mode line,
    // lower 5.
    const int16_t upper = static_cast<int16_t>((wp->rows - 1) / 2);
    const int16_t lower = static_cast<int16_t>(wp->rows - upper - 1);
    // Counted only up to upper + 1; any larger distance means dot belongs to the lower part.
    const int dot_row = rows_to_dot(wp, upper);
    Line* top = wp->top_line;
    if (dot_row <= upper) {
        // Dot stays in the upper part, which wp keeps; on the row that
        // becomes the mode line it moves one line into view.
        if (dot_row == upper) top = top->next;
        wp->rows = upper;
        nw->next = wp->next;
        wp->next = nw;
        nw->top_row = static_cast<int16_t>(wp->top_row + upper + 1);
        nw->rows = lower;
    } else {
        // wp becomes the lower part; the text stays on its screen rows.
        Window* above = window_above(wp);
        nw->next = wp;
        if (above == nullptr)
            window_list = nw;
        else
            above->next = nw;
        nw->top_row = wp->top_row;
        nw->rows = upper;
        wp->top_row = static_cast<int16_t>(wp->top_row + upper + 1);
        wp->rows = lower;
        // Down by the upper part's rows plus its mode line, the rows wp no longer covers.
        top = lines_down(wp->buffer, top, upper + 1);
    }
    // Both windows start from the same top line; the redraw flags make the next redisplay rebuild
    // both.
    wp->top_line = nw->top_line = top;
    wp->flags |= WIN_REDRAW;
    nw->flags |= WIN_REDRAW;
    return STATUS_TRUE;
}

CommandStatus delete_other_windows(int, int16_t) {
    Window* keep = current_window;
    Window* wp = window_list;
    while (wp != nullptr) {
        // Saved before wp may be released.
        Window* next = wp->next;
        if (wp != keep) {
            release_buffer(wp);
            mem_release(wp);
        }
        wp = next;
    }
    window_list = keep;
    keep->next = nullptr;
    // Moving the top line up by top_row lines keeps the text on its screen rows where the buffer
    // has lines above.
    keep->top_line = lines_up(keep->buffer, keep->top_line, keep->top_row);
    keep->top_row = 0;
    // All rows except the mode line and the echo line.
    keep->rows = static_cast<int16_t>(screen_rows - 2);
    keep->flags |= WIN_REDRAW;
    return STATUS_TRUE;
}

CommandStatus delete_window(int, int16_t) {
    Window* wp = current_window;
    // ARG_INTERNAL skips the size check, so the adjacent window takes every row of wp plus its
    // mode line; with only one window nothing is deleted.
    const CommandStatus status = shrink_window(ARG_INTERNAL, static_cast<int16_t>(wp->rows + 1));
    if (status != STATUS_TRUE) return status;
    release_buffer(wp);
    // A window other than wp is selected before wp is unlinked.
    select_window(wp->next != nullptr ? wp->next : window_list);
    Window* above = window_above(wp);
    if (above == nullptr)
        window_list = wp->next;
    else
        above->next = wp->next;
    mem_release(wp);
    return STATUS_TRUE;
}

CommandStatus enlarge_window(int flags, int16_t n) {
    // saturate_count keeps the negation of -32768 within int16_t.
    if (n < 0) return shrink_window(flags, saturate_count(-int64_t{n}));
    Window* wp = current_window;
    if (window_list->next == nullptr) {
        echo_message("Only 1 window.");
        return STATUS_FALSE;
    }
    Window* adj = adjacent_window(wp);
    // The adjacent window must keep at least one text row.
    if (n >= adj->rows) {
        echo_message("Impossible change.");
        return STATUS_FALSE;
    }
    // The window below gives its top n rows; for the last window the one above gives its bottom
    // rows, so wp's top moves up.
    if (adj == wp->next) {
        adj->top_line = lines_down(adj->buffer, adj->top_line, n);
        adj->top_row = static_cast<int16_t>(adj->top_row + n);
    } else {
        wp->top_line = lines_up(wp->buffer, wp->top_line, n);
        wp->top_row = static_cast<int16_t>(wp->top_row - n);
    }
    wp->rows = static_cast<int16_t>(wp->rows + n);
    adj->rows = static_cast<int16_t>(adj->rows - n);
    wp->flags |= WIN_REDRAW;
    adj->flags |= WIN_REDRAW;
    return STATUS_TRUE;
}

CommandStatus shrink_window(int flags, int16_t n) {
    if (n < 0) return enlarge_window(flags, saturate_count(-int64_t{n}));
    Window* wp = current_window;
    if (window_list->next == nullptr) {
        echo_message("Only 1 window.");
        return STATUS_FALSE;
    }
    // delete_window passes ARG_INTERNAL to give away all of wp's rows.
    if (!(flags & ARG_INTERNAL) && n >= wp->rows) {
        echo_message("Impossible change.");
        return STATUS_FALSE;
    }
    Window* adj = adjacent_window(wp);
    // The mirror of enlarge_window: rows go to the window below, or to the one above when wp is
    // last.
    if (adj == wp->next) {
        adj->top_line = lines_up(adj->buffer, adj->top_line, n);
        adj->top_row = static_cast<int16_t>(adj->top_row - n);
    } else {
        wp->top_line = lines_down(wp->buffer, wp->top_line, n);
        wp->top_row = static_cast<int16_t>(wp->top_row + n);
    }
    wp->rows = static_cast<int16_t>(wp->rows - n);
    adj->rows = static_cast<int16_t>(adj->rows + n);
    wp->flags |= WIN_REDRAW;
    adj->flags |= WIN_REDRAW;
    return STATUS_TRUE;
}

CommandStatus other_window(int, int16_t) {
    // With one window the message is shown and the only window is selected again.
    if (window_list->next == nullptr) echo_message("Only 1 window.");
    select_window(current_window->next != nullptr ? current_window->next : window_list);
    return STATUS_TRUE;
}

CommandStatus previous_window(int, int16_t) {
    if (window_list->next == nullptr) echo_message("Only 1 window.");
    Window* above = window_above(current_window);
    // From the first window it wraps to the last.
    select_window(above != nullptr ? above : last_window());
    return STATUS_TRUE;
}

// The window a buffer pops up in: the other half of the only window, split
// for it, or else the window after the current one.
Window* pop_up_window() {
    if (!window_list->next) {
        // The split leaves current_window selected, so the new window is the one that is not
        // current.
        if (split_window_vertically(ARG_INTERNAL, 1) != STATUS_TRUE) return nullptr;
        for (Window* wp = window_list; wp; wp = wp->next)
            if (wp != current_window) return wp;
        return nullptr;
    }
    // With several windows, the next one, wrapping to the first.
    return current_window->next ? current_window->next : window_list;
}
