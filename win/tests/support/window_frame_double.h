// The window of the native tests as the window commands see it: every call
// recorded, the menu bar a flag.
#pragma once

#include <string>
#include <vector>

namespace window_frame_double {

// "menu on", "menu off", "size R,C" in the order they came.
const std::vector<std::string>& calls();
bool menu_shown();
void reset();

}  // namespace window_frame_double
