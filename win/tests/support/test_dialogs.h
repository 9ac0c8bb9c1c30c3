// The font and colour dialogs of the window build's native tests: each call
// is recorded ("font", "color 200") and nothing else happens.
#pragma once

#include <string>
#include <vector>

namespace test_dialogs {

const std::vector<std::string>& calls();
void reset();

}  // namespace test_dialogs
