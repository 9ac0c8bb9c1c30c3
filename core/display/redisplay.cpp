// Redisplay: frames each window around its dot, draws what the windows ask
// for into the virtual screen, shifts a long cursor line into view and sends
// the differences to the terminal. Every walk here is bounded by window
// rows, so a keystroke's redisplay never depends on the buffer's length.
#include "core/display/redisplay.h"

#include <algorithm>

#include "core/base/messages.h"
#include "core/display/display_build.h"
#include "core/display/screen_rows.h"
#include "core/display/terminal.h"
#include "core/text/chars.h"
#include "core/text/records.h"

bool screen_garbled = true;
bool show_touched_lines = true;

namespace {

// Dot's row within wp counted from its first row, or -1 when dot is not
// on any of its rows.
int dot_row_of(const Window* wp) {
    const Line* lp = wp->top_line;
    for (int row = 0; row < wp->rows; ++row) {
        if (lp == wp->dot_line) return row;
        if (lp == wp->buffer->header) break;
        lp = lp->next;
    }
    return -1;
}

// Picks a new top line so that dot lands on the row force_row asks for, or
// as near to it as the start of the buffer allows.
void reframe(Window* wp) {
    int target;
    if (wp->force_row == 0)
        target = wp->rows / 2;
    else if (wp->force_row > 0)
        target = std::min(wp->force_row - 1, wp->rows - 1);
    else
        target = std::max(wp->rows + wp->force_row, 0);
    Line* lp = wp->dot_line;
    const Line* header = wp->buffer->header;
    for (int i = 0; i < target && lp->prev != header; ++i) lp = lp->prev;
    wp->top_line = lp;
    wp->flags |= WIN_HARD;
}

const Line* text_or_null(const Window* wp, const Line* lp) {
    return lp == wp->buffer->header ? nullptr : lp;
}

void draw_window_rows(const Window* wp) {
    const Line* lp = wp->top_line;
    for (int i = 0; i < wp->rows; ++i) {
        draw_line_row(wp->top_row + i, text_or_null(wp, lp));
        if (lp != wp->buffer->header) lp = lp->next;
    }
}

// Draws what wp's requests ask for; true when every text row was redrawn.
bool update_window(Window* wp) {
    if ((wp->flags & WIN_FORCE) || dot_row_of(wp) < 0) reframe(wp);
    bool full = false;
    if ((wp->flags & ~WIN_MODE) == WIN_EDIT) {
        const int row = dot_row_of(wp);
        if (row >= 0) draw_line_row(wp->top_row + row, text_or_null(wp, wp->dot_line));
    } else if (wp->flags & (WIN_EDIT | WIN_HARD)) {
        draw_window_rows(wp);
        full = true;
    }
    if (wp->flags & WIN_MODE) draw_mode_line(wp);
    wp->flags = 0;
    wp->force_row = 0;
    return full;
}

// Text rows keep one colour; a row left shifted by an earlier cursor
// position is drawn plainly again unless it still holds the shifted cursor.
void check_rows(int shifted_row) {
    for (const Window* wp = window_list; wp != nullptr; wp = wp->next) {
        const Line* lp = wp->top_line;
        for (int i = 0; i < wp->rows; ++i) {
            const int row = wp->top_row + i;
            ScreenRow& r = virtual_screen[row];
            const uint8_t wanted = text_row_color(text_or_null(wp, lp));
            if (r.color != wanted) {
                r.color = wanted;
                if (show_touched_lines) r.flags |= ROW_CHANGED | ROW_HASH_STALE;
            }
            if (r.flags & ROW_SHIFTED) {
                r.flags |= ROW_CHANGED;
                if (row != shifted_row) {
                    draw_line_row(row, text_or_null(wp, lp));
                    r.flags &= static_cast<uint8_t>(~ROW_SHIFTED);
                }
            }
            if (lp != wp->buffer->header) lp = lp->next;
        }
        if (screen_garbled) virtual_screen[wp->top_row + wp->rows].flags |= ROW_CHANGED;
    }
}

void output_garbled() {
    screen_garbled = false;
    echo_state = ECHO_CLEAR;
    term_forget_color();
    term_move(0, 0);
    term_clear_eop();
    const int rows = window_area_rows();
    for (int row = 0; row < rows; ++row) {
        put_row(row, &virtual_screen[row], &blank_row);
        copy_row(&virtual_screen[row], &physical_screen[row]);
    }
}

void output_changed_rows() {
    const int rows = window_area_rows();
    for (int row = 0; row < rows; ++row) {
        if (!(virtual_screen[row].flags & ROW_CHANGED)) continue;
        put_row(row, &virtual_screen[row], &physical_screen[row]);
        copy_row(&virtual_screen[row], &physical_screen[row]);
    }
}

}  // namespace

void screen_init() {
    term_open();
    reset_screens();
    screen_garbled = true;
}

void screen_tidy() {
    term_set_color(COLOR_TEXT);
    term_move(screen_rows - 1, 0);
    term_clear_eol();
    term_flush();
    term_close();
}

void mark_windows(uint16_t flags) {
    for (Window* wp = window_list; wp != nullptr; wp = wp->next) wp->flags |= flags | WIN_MODE;
}

int32_t display_column(const Line* lp, int32_t offset) {
    const unsigned char* text = line_text(lp);
    int32_t column = 0;
    for (int32_t i = 0; i < offset; ++i) {
        const int c = text[i];
        if (c == '\t')
            column = (column | 7) + 1;
        else
            column += is_control(c) ? 2 : 1;
    }
    return column;
}

void redisplay() {
    if (current_window == nullptr || term_typeahead()) return;
    if (screen_garbled) mark_windows(WIN_HARD);

    bool full_redraw = false;
    for (Window* wp = window_list; wp != nullptr; wp = wp->next) {
        if (wp->flags != 0 && update_window(wp)) full_redraw = true;
    }

    const Window* cw = current_window;
    const int cursor_row_now = cw->top_row + std::max(dot_row_of(cw), 0);
    const int32_t column = display_column(cw->dot_line, cw->dot_offset);
    const int cols = row_width();
    const bool shifted = column >= cols - 1;
    if (shifted) {
        row_shift = column - column % std::max(cols / 2, 1) - cols / 4;
        draw_shifted_row(cursor_row_now, cw->dot_line);
    } else {
        row_shift = 0;
    }
    check_rows(shifted ? cursor_row_now : -1);

    if (screen_garbled)
        output_garbled();
    else if (full_redraw && display_build.row_moves)
        update_with_row_moves();
    else
        output_changed_rows();
    term_move(cursor_row_now, static_cast<int>(column - row_shift));
    term_flush();
}

CommandStatus toggle_show_touched_lines(int, int16_t) {
    show_touched_lines = !show_touched_lines;
    echo_message("Touched lines %s be highlite.", show_touched_lines ? "will" : "will not");
    mark_windows(WIN_HARD);
    return STATUS_TRUE;
}
