// Scrolling: move the window's first line by a page or by lines, keeping dot
// where it is while it stays in view.
#include "core/command/echo.h"
#include "core/edit/motion.h"
#include "core/text/records.h"

namespace {

int16_t page_size(int flags, int16_t n) {
    if (flags & ARG_ANY) return n;
    return current_window->rows > 3 ? current_window->rows - 2 : 1;
}

// Dot stays when its line is among the window's rows from the new first line;
// otherwise it moves to the start of that first line.
void keep_dot_in_view() {
    Window* wp = current_window;
    Line* header = current_buffer->header;
    Line* lp = wp->top_line;
    for (int16_t row = 0; row < wp->rows && lp != header; ++row, lp = lp->next)
        if (lp == wp->dot_line) return;
    wp->dot_line = wp->top_line;
    wp->dot_offset = 0;
}

}  // namespace

CommandStatus scroll_up(int flags, int16_t n) {
    if ((flags & ARG_ANY) && n < 0)
        return scroll_down(flags | ARG_INTERNAL, saturate_count(-int64_t{n}));
    n = page_size(flags, n);
    Window* wp = current_window;
    Line* header = current_buffer->header;
    if (wp->top_line->next == header) echo_message("End of buffer.");
    for (; n > 0 && wp->top_line->next != header; --n) wp->top_line = wp->top_line->next;
    wp->flags |= WIN_HARD;
    keep_dot_in_view();
    return STATUS_TRUE;
}

CommandStatus scroll_down(int flags, int16_t n) {
    if ((flags & ARG_ANY) && n < 0)
        return scroll_up(flags | ARG_INTERNAL, saturate_count(-int64_t{n}));
    n = page_size(flags, n);
    Window* wp = current_window;
    Line* header = current_buffer->header;
    if (wp->top_line->prev == header) echo_message("Begining of buffer.");
    for (; n > 0 && wp->top_line->prev != header; --n) wp->top_line = wp->top_line->prev;
    wp->flags |= WIN_HARD;
    keep_dot_in_view();
    return STATUS_TRUE;
}

CommandStatus scroll_one_line_up(int flags, int16_t n) {
    if (flags & ARG_ANY) return scroll_up(flags | ARG_INTERNAL, n);
    return scroll_up(ARG_UNIVERSAL | ARG_INTERNAL, 1);
}

CommandStatus scroll_one_line_down(int flags, int16_t n) {
    if (flags & ARG_ANY) return scroll_down(flags | ARG_INTERNAL, n);
    return scroll_down(ARG_UNIVERSAL | ARG_INTERNAL, 1);
}

CommandStatus scroll_other_window(int flags, int16_t n) {
    if (window_list->next == nullptr) {
        echo_message("No other window");
        return STATUS_FALSE;
    }
    Window* home = current_window;
    select_window(home->next != nullptr ? home->next : window_list);
    scroll_up(flags, n);
    select_window(home);
    return STATUS_TRUE;
}
