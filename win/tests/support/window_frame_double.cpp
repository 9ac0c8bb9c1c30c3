/*
 * Records the window-frame calls as strings in order and keeps the menu bar as a flag that each
 * toggle flips and returns; reset clears both.
 */
#include "win/tests/support/window_frame_double.h"

#include "win/core/window_frame.h"

namespace {

std::vector<std::string> recorded;
bool shown = false;

}  // namespace

bool window_menu_toggle() {
    shown = !shown;
    recorded.push_back(shown ? "menu on" : "menu off");
    return shown;
}

void window_resize_cells(int rows, int cols) {
    recorded.push_back("size " + std::to_string(rows) + "," + std::to_string(cols));
}

namespace window_frame_double {

const std::vector<std::string>& calls() {
    return recorded;
}
bool menu_shown() {
    return shown;
}
void reset() {
    recorded.clear();
    shown = false;
}

}  // namespace window_frame_double
