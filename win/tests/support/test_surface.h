// The window of the window build's native tests: the grid of the real
// front end without a window. Keys come only from kbdinput; a command that
// asks for a key when none is queued gets C-g and the run is marked starved.
// Drawing is counted, alerts are recorded, the client area's grid size is
// set by the test.
#pragma once

#include <string>
#include <vector>

namespace test_surface {

void set_grid_size(int rows, int cols);  // what the client area holds
void set_focus(bool focus);
const std::vector<std::string>& alerts();
int text_calls();  // runs drawn since the last reset_counts
int cells_drawn();
void reset_counts();
int pauses();
// The echo line as it stood at each pause.
const std::vector<std::string>& echo_at_pauses();
std::string cursor_shape();  // the last mouse cursor set: "hand", "ibeam", "size", "arrow"

}  // namespace test_surface
