// The window build's display data: screens up to 299 window rows of 200
// columns, touched lines in their own colour, each changed row rewritten from
// its first difference, the view wiped before a resize, message boxes.
#include "core/display/display_build.h"
#include "win/core/mouse_view.h"
#include "win/view/grid_terminal.h"

namespace {

void busy_cursor(bool on) {
    if (on)
        busy_cursor_on();
    else
        busy_cursor_off();
}

}  // namespace

const DisplayBuild display_build = {
    .max_window_rows = 299,
    .max_cols = 200,
    .touched_colour = true,
    .mode_line_program_name = false,
    .row_moves = false,
    .clear_view = term_clear_view,
    .alert = term_alert_quietly,
    .busy_cursor = busy_cursor,
};
