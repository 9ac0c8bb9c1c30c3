// The window build's own terminal operations, beside those of
// core/display/terminal.h.
#pragma once

// A message box for the text; a fatal one ends the program after writing
// the incremental save logs, with nothing more drawn.
void term_alert(const char* text, bool fatal);
// The whole view blank, before a full redraw at a new size.
void term_clear_view();
// The alert of the display data: not fatal.
void term_alert_quietly(const char* text);

bool terminal_is_open();
// A size asked of the window (set-window-size) was beyond the grid's limit
// and cut to it: the next term_resize shows the limit's alert, as it does
// when the window itself holds more cells than the grid.
void note_size_cut();
