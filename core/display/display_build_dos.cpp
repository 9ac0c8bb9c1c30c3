// The terminal build's display data: a 25 x 80 screen with room to spare,
// one text colour, rows scrolled into place, messages on the echo line.
#include "core/display/display_build.h"

const DisplayBuild display_build = {
    .max_window_rows = 59,
    .max_cols = 130,
    .touched_colour = false,
    .mode_line_program_name = true,
    .row_moves = true,
    .clear_view = nullptr,
    .alert = nullptr,
    .busy_cursor = nullptr,
};
