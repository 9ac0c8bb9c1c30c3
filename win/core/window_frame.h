// What the window commands need from the window itself. morvax implements
// these on its Win32 window (win/app/menu_bar.cpp, win/app/window.cpp); the
// native tests of the window build record the calls instead.
#pragma once

// Attaches the menu bar when it is off, removes it when it is on (building it
// the first time); true when it is shown afterwards.
bool window_menu_toggle();
// Sizes the window so that its client area holds rows x cols cells, keeping
// its top-left corner on the screen.
void window_resize_cells(int rows, int cols);
