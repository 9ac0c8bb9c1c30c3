// The font and colour dialogs as the window build's commands reach them.
// morvax implements them on its window (win/app/font_color.cpp); the native
// tests record the calls (win/tests/support/test_dialogs.cpp).
#pragma once

// Which colour choose_color changes; also the system menu's identifiers.
constexpr int COLOR_CHOICE_TEXT = 200;
constexpr int COLOR_CHOICE_WINDOW = 210;
constexpr int COLOR_CHOICE_TOUCHED = 220;

// The font dialog: a chosen font becomes the screen font, the window keeps
// its pixel size and redraw-display is queued to re-read the grid.
void choose_font();
// The colour dialog for one of the three colours; OK stores the colour and
// queues redraw-display, Cancel changes nothing.
void choose_color(int which);
