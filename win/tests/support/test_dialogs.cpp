/*
 * Records each font or colour dialog request as a string in one shared list, which tests read with
 * calls and empty with reset.
 */
#include "win/tests/support/test_dialogs.h"

#include "win/core/font_color.h"

namespace {

std::vector<std::string> recorded;

}  // namespace

namespace test_dialogs {

const std::vector<std::string>& calls() {
    return recorded;
}
void reset() {
    recorded.clear();
}

}  // namespace test_dialogs

void choose_font() {
    recorded.emplace_back("font");
}

void choose_color(int which) {
    recorded.push_back("color " + std::to_string(which));
}
