// %-mouse: reads its event word and position from the keys the window
// queued after it, and acts in the editor. A drag marks the region from the
// press to the release: a plain drag copies it into the kill buffer, a
// Shift drag moves it there; the right button yanks it where it is clicked.
#include "win/core/mouse_command.h"

#include <cstdio>
#include <cstring>

#include "core/command/bind.h"
#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/command/macro.h"
#include "core/display/redisplay.h"
#include "core/display/terminal.h"
#include "core/display/window_cmds.h"
#include "core/edit/motion.h"
#include "core/edit/region_cmds.h"
#include "core/files/dired.h"
#include "core/editor/buffer_cmds.h"
#include "core/text/chars.h"
#include "core/text/kill_buffer.h"
#include "core/text/records.h"
#include "win/core/mouse_view.h"
#include "win/view/cell_grid.h"

namespace {

// A saved current window, current buffer and that window's dot, so that a lookup which switches
// windows can be undone.
struct DotPlace {
    Window* window;
    Buffer* buffer;
    Line* line;
    int32_t offset;
};

// Lives across events, because each event is a separate run of %-mouse. point_at rewrites hit and
// the mode-line flags on every lookup, so a left press copies them into the press fields for later
// comparison.
struct MouseState {
    int mouse_row, mouse_col;  // cell of the last event with a position
    bool on_mode_line;         // the last lookup hit a mode line
    bool on_last_mode_line;    // ... the bottom window's
    Window* mode_line_window;
    MouseHit hit;    // the last lookup
    MouseHit press;  // the lookup of the left press
    bool press_on_mode_line;
    bool press_on_last_mode_line;
    Window* press_mode_window;
    bool dragging;
    bool region_started;
    bool press_in_text;
    bool move_mode;
    bool marker_shown;
    int marker_row, marker_col;  // the inverted cell
};

MouseState state{};

DotPlace current_place() {
    Window* wp = current_window;
    return {wp, current_buffer, wp->dot_line, wp->dot_offset};
}

void make_current(Window* wp) {
    current_window = wp;
    current_buffer = wp->buffer;
}

// The saved buffer replaces the window's own buffer, which make_current has just made current;
// WIN_MOVE is set as point_at sets it for a moved dot.
void give_back(const DotPlace& place) {
    make_current(place.window);
    current_buffer = place.buffer;
    place.window->dot_line = place.line;
    place.window->dot_offset = place.offset;
    place.window->flags |= WIN_MOVE;
}

bool refuse_in_macro() {
    if (!macro_replaying) return false;
    echo_message("Not inside macro definition.");
    return true;
}

// Reads " row,col " after the event word; false when it does not parse.
bool read_position(int* row, int* col) {
    char word[32];
    if (!read_queued_word(word, sizeof word)) return false;
    char extra;
    // The trailing %c makes any text after the numbers a failure: "3,7" gives 2 and is accepted,
    // "3,7x" gives 3 and "3" gives 1.
    return std::sscanf(word, "%d,%d%c", row, col, &extra) == 2;
}

void hide_marker() {
    if (!state.marker_shown) return;
    grid_invert(state.marker_row, state.marker_col);
    term_flush();
    state.marker_shown = false;
}

// Cells a character takes at display column `column`.
int cell_width(int c, int column) {
    // A tab runs to the next multiple of 8. At column 5, (5|7)+1 is 8, so it takes 3 cells; at
    // column 8 the result is 16, so it takes 8 cells.
    if (c == '\t') return ((column | 7) + 1) - column;
    return is_control(c) ? 2 : 1;
}

CommandStatus start_press(int row, int col, bool start) {
    // A lookup that returns 2 (a mode line or the echo line) still starts a press; the flags that
    // lookup set tell the later events where the press was.
    if (point_at(row, col, true) == 0) return STATUS_FALSE;
    if (!start) return STATUS_TRUE;
    state.mouse_row = row;
    state.mouse_col = col;
    state.dragging = true;
    state.region_started = false;
    state.press = state.hit;
    state.press_on_mode_line = state.on_mode_line;
    state.press_on_last_mode_line = state.on_last_mode_line;
    state.press_mode_window = state.mode_line_window;
    state.press_in_text = false;
    if (!mouse_set_cursor(MOUSE_CURSOR_HAND)) echo_message("Can't load hand cursor.");
    echo_message("Cntrl-left is scroll; drag for region select.");
    if (!state.on_mode_line && window_has_focus()) {
        redisplay();
        state.press_in_text = true;
    }
    return STATUS_TRUE;
}

CommandStatus press_event(bool shifted) {
    int row, col;
    if (!read_position(&row, &col)) return STATUS_TRUE;
    state.move_mode = shifted;
    if (refuse_in_macro()) return STATUS_FALSE;
    return start_press(row, col, true);
}

CommandStatus right_event() {
    int row, col;
    if (!read_position(&row, &col)) return STATUS_TRUE;
    if (refuse_in_macro()) return STATUS_FALSE;
    const int result = point_at(row, col, true);
    // A click on a mode line or the echo line succeeds without yanking; a refusal fails.
    if (result != 1) return status_of(result != 0);
    return yank(0, 1);
}

CommandStatus drag_mode_line(int row) {
    if (state.press_on_last_mode_line) {
        echo_message("Impossible change.");
        return STATUS_TRUE;
    }
    Window* wp = state.press_mode_window;
    if (!wp) return STATUS_TRUE;
    mouse_set_cursor(MOUSE_CURSOR_SIZE_NS);
    Window* was = current_window;
    // The resize commands act on the current window, so the pressed mode line's window is made
    // current and the previous window is restored afterwards.
    make_current(wp);
    // The mode line goes to the mouse's row.
    const int mode_row = wp->top_row + wp->rows;
    if (row > mode_row)
        enlarge_window(ARG_INTERNAL, int16_t(row - mode_row));
    else if (row < mode_row)
        shrink_window(ARG_INTERNAL, int16_t(mode_row - row));
    make_current(was);
    return STATUS_TRUE;
}

CommandStatus move_event() {
    const int old_row = state.mouse_row;
    const int old_col = state.mouse_col;
    int row, col;
    if (!read_position(&row, &col)) return STATUS_TRUE;
    // Stored even when no drag is running, so a cancel, which reads no position, releases at the
    // last known cell.
    state.mouse_row = row;
    state.mouse_col = col;
    if (!state.dragging) return STATUS_TRUE;
    if (refuse_in_macro()) return STATUS_FALSE;
    if (state.press_on_mode_line && !state.region_started) return drag_mode_line(row);
    const bool moved = row != old_row || col != old_col;
    if (!state.region_started) {
        // The first move sets the mark where the press put dot, so the region runs from the press
        // to the mouse.
        set_mark_command(0, 1);
    } else if (state.marker_shown) {
        // Inverting the same cell again would hide the marker.
        if (!moved) return STATUS_TRUE;
        hide_marker();
    }
    const bool first_marker = !state.marker_shown;
    point_at(row, col, true);
    redisplay();
    // The marker goes on the cursor cell that redisplay computed, which can differ from the mouse
    // cell, for example past the end of a line.
    state.marker_row = cursor_row;
    state.marker_col = cursor_col;
    grid_invert(state.marker_row, state.marker_col);
    term_flush();
    if (first_marker)
        echo_message("Mark set; move cursor (dot) to define region to %s.",
                     state.move_mode ? "move" : "copy");
    state.marker_shown = true;
    mouse_set_cursor(MOUSE_CURSOR_IBEAM);
    state.region_started = true;
    return STATUS_TRUE;
}

CommandStatus double_click_event() {
    if (refuse_in_macro()) return STATUS_FALSE;
    if (!state.press_on_mode_line) {
        // In a buffer whose first mode is dired or the buffer list, a double click off the mode
        // lines runs that mode's command at dot, where the preceding press put it.
        if (current_buffer->modes[0] == &map_names[MAP_DIRED]) return dired_find_file(0, 1);
        if (current_buffer->modes[0] == &map_names[MAP_BLIST]) return blist_show(0, 1);
    }
    echo_message("Mouse setting mark...");
    return set_mark_command(0, 1);
}

void end_drag() {
    state.move_mode = false;
    state.dragging = false;
    state.region_started = false;
    state.press_in_text = false;
}

// The release of the left button, or (cancelled) both buttons pressed.
CommandStatus release_event(bool cancelled) {
    int row = state.mouse_row;
    int col = state.mouse_col;
    if (!cancelled && !read_position(&row, &col)) return STATUS_TRUE;
    // Taken first: dot as the drag left it, restored before the release point is looked up.
    const DotPlace was = current_place();
    busy_cursor_off();
    hide_marker();
    if (!state.dragging) return STATUS_TRUE;
    if (refuse_in_macro()) {
        end_drag();
        return STATUS_FALSE;
    }
    if (state.press_in_text) caret_hide();
    bool act = !cancelled;
    // state.hit is still the last lookup, from a move or from the press itself, so this compares
    // where the drag got to with where it began.
    if (state.hit.window != state.press.window) {
        echo_message("Different window.");
        act = false;
    }
    give_back(was);
    if (act) {
        point_at(row, col, true);
        const MouseHit& h = state.hit;
        const MouseHit& p = state.press;
        // Within one window, a release on the pressed character leaves no region, so nothing is
        // killed or copied.
        const bool elsewhere = h.window != p.window ? h.offset != p.offset
                                                    : (h.line != p.line || h.offset != p.offset);
        if (elsewhere) {
            if (state.move_mode) {
                kill_region(0, 1);
            } else {
                // Empties the kill buffer first, so only this region is there for the right button
                // to paste.
                kill_clear();
                copy_region_as_kill(0, 1);
            }
            echo_message("Use Right Button to paste text.");
        }
    }
    end_drag();
    return STATUS_TRUE;
}

CommandStatus scroll_tick_event() {
    hide_marker();
    echo_message("Shift key will reverse scroll direction.");
    char word[16];
    if (!read_queued_word(word, sizeof word)) return STATUS_TRUE;
    int reverse = 0;
    if (std::sscanf(word, "%d", &reverse) != 1) return STATUS_TRUE;
    // Queued by name rather than called, so the scroll runs as its own command from the loop; a
    // non-zero word reverses the direction to down.
    queue_command_name(reverse ? "scroll-one-line-down" : "scroll-one-line-up");
    return STATUS_TRUE;
}

}  // namespace

int point_at(int row, int col, bool select) {
    state.on_mode_line = false;
    state.on_last_mode_line = false;
    if (macro_defining) {
        echo_message("Not inside macro definition.");
        return 0;
    }
    Window* hit = nullptr;
    // The row just below a window's text is its mode line. No window's text range contains that
    // row, so hit stays null and the lookup returns 2, as it does for the echo line below every
    // window.
    for (Window* wp = window_list; wp != nullptr; wp = wp->next) {
        if (wp->top_row + wp->rows == row) {
            state.mode_line_window = wp;
            state.on_mode_line = true;
            state.on_last_mode_line = wp->next == nullptr;
        }
        if (wp->top_row <= row && row < wp->top_row + wp->rows) {
            hit = wp;
            break;
        }
    }
    if (!hit) return 2;
    const DotPlace was = current_place();
    make_current(hit);
    Line* header = hit->buffer->header;
    Line* lp = hit->top_line;
    // Walks down one line per row from the window's top line; a row past the buffer's end stops at
    // the header, where dot goes to offset 0.
    for (int r = hit->top_row; r < row && lp != header; ++r) lp = lp->next;
    // Characters up to the clicked column; a click inside a tab or a control
    // character's two cells lands before it.
    int32_t offset = 0;
    if (lp != header) {
        const unsigned char* text = line_text(lp);
        int column = 0;
        // For "a\tb" and col 3: 'a' reaches column 1 and the tab reaches column 8 at offset 2.
        // Since 8 > 3, offset drops to 1, before the tab; a col past the line's end stops at used.
        while (offset < lp->used && column < col) {
            column += cell_width(text[offset], column);
            ++offset;
        }
        if (column > col) --offset;
    }
    hit->dot_line = lp;
    hit->dot_offset = offset;
    hit->flags |= WIN_MOVE;
    state.hit = {hit, lp, offset};
    if (!select) {
        // A different hit window keeps the dot just set; only the window that was current gets its
        // own dot back.
        const bool same_window = was.window == hit;
        make_current(was.window);
        current_buffer = was.buffer;
        if (same_window) {
            was.window->dot_line = was.line;
            was.window->dot_offset = was.offset;
        }
    }
    return 1;
}

MouseHit last_mouse_hit() {
    return state.hit;
}
bool mouse_on_mode_line() {
    return state.on_mode_line;
}
void mouse_reset() {
    state = MouseState{};
}

CommandStatus mouse_command(int, int16_t) {
    char word[16];
    if (!read_queued_word(word, sizeof word)) return STATUS_TRUE;
    if (std::strcmp(word, "l") == 0) return press_event(false);
    if (std::strcmp(word, "sl") == 0) return press_event(true);
    if (std::strcmp(word, "r") == 0) return right_event();
    if (std::strcmp(word, "m") == 0) return move_event();
    if (std::strcmp(word, "dl") == 0) return double_click_event();
    if (std::strcmp(word, "lu") == 0) return release_event(false);
    // "ma" beeps and then runs the release as cancelled. That still restores dot and ends the
    // drag, but kills and copies nothing.
    if (std::strcmp(word, "ma") == 0) {
        echo_message("Cancelled!");
        term_beep();
        return release_event(true);
    }
    if (std::strcmp(word, "mt") == 0) return scroll_tick_event();
    return STATUS_TRUE;
}
