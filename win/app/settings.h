// The settings file morvax.ini (section [morvax], in %APPDATA%\morvax; the
// Windows directory's still read for the keys that one lacks), the screen
// font and the three colours: read at start-up, changed by the font and
// colour dialogs, written on request.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include "win/core/font_color.h"

// Reads the font keys (the face "terminal" of the given height by default)
// and "newuser", and creates the screen font.
void load_font_settings(int default_height);
// Reads the window's place and size in cells and the colours, and places
// the window.
void load_window_settings(int default_cols, int default_rows);
// (Re)creates the screen font from the current request, selects it into the
// window's device context and takes the cell size from its metrics.
void create_screen_font();
// Moves the window to (x, y) and sizes it so that its client area holds
// cols x rows cells (and the menu bar while it is shown).
void size_window(int x, int y, int cols, int rows);
// Writes the font and colours, and the window's place and size unless it is
// minimised or maximised; tells the user which in a message box.
void save_settings();
// True once: on the first run, and then "newuser" is written as 0.
bool first_run();

// The current font request, which the font dialog starts from and changes.
LOGFONTW* current_font_spec();

// The colour dialog's record as choose_color fills it, for tests: its own
// window as owner, the colour as the initial choice, 16 custom colours.
void fill_color_dialog(CHOOSECOLORW* dialog, int which);
