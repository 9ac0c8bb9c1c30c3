// The window build's core on the in-memory window: its command-name table,
// its default bindings, its version text and its start-up messages.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "core/command/command_table.h"
#include "core/command/dispatch.h"
#include "core/command/key_names.h"
#include "core/command/keymap.h"
#include "core/editor/main_loop.h"
#include "tests/support/harness.h"
#include "win/tests/support/test_surface.h"

namespace {

// The names and functions of the terminal build's table: the shared list's
// entries for both builds.
std::vector<std::pair<std::string, std::string>> terminal_table() {
    // The list is read from the source tree. If the file cannot be opened, getline fails at once
    // and the result is empty, which the size check in the next test catches.
    std::ifstream in(MORVAX_SOURCE_DIR "/core/editor/command_list.inc");
    // A whole line must be COMMAND(function, "name"), with an optional third upper-case argument.
    // Group 1 is the function and group 2 the name. Indented lines or lines with trailing text do
    // not match and are skipped without notice.
    const std::regex entry(
        R"re(^COMMAND\(\s*([A-Za-z_0-9]+)\s*,\s*"([^"]+)"\s*(,\s*[A-Z_]+\s*)?\)$)re");
    std::vector<std::pair<std::string, std::string>> out;
    std::string line;
    std::smatch m;
    // Each pair holds the name first and the function second.
    while (std::getline(in, line))
        if (std::regex_match(line, m, entry)) out.emplace_back(m[2], m[1]);
    return out;
}

}  // namespace

// A strictly negative strcmp between each pair of neighbours proves both the order and the lack of
// duplicates, since equal names compare as 0.
TEST(WindowBuildTable, SortedWithoutDuplicates) {
    // At least two entries are needed, or the loop below compares nothing.
    ASSERT_GT(command_table_size, 1);
    for (int i = 1; i < command_table_size; ++i)
        EXPECT_LT(std::strcmp(command_table[i - 1].name, command_table[i].name), 0)
            << command_table[i - 1].name << " / " << command_table[i].name;
}

// The window build has every name of the terminal build and its own 14.
TEST(WindowBuildTable, TerminalNamesPlusWindowOnlyNames) {
    const auto terminal = terminal_table();
    // Without this floor, a parse that found nothing would let the per-name check below pass
    // vacuously.
    ASSERT_GT(terminal.size(), 50u);
    std::set<std::string> window_names;
    // A set drops repeated names, so the size checks below compare distinct names.
    for (int i = 0; i < command_table_size; ++i) window_names.insert(command_table[i].name);
    for (const auto& [name, fn] : terminal) EXPECT_EQ(window_names.count(name), 1u) << name;
    const std::set<std::string> window_only = {"set-window-size",
                                               "toggle-window-menu",
                                               "%-mouse",
                                               "set-bg-color",
                                               "set-fg-color",
                                               "set-fg2-color",
                                               "set-font",
                                               "set-text-color",
                                               "set-touched-text-color",
                                               "set-window-color",
                                               "make",
                                               "next-error",
                                               "shell-window",
                                               "win-exec"};
    std::set<std::string> terminal_names;
    for (const auto& [name, fn] : terminal) terminal_names.insert(name);
    // Any name the terminal build lacks must be one of the listed window-only names.
    for (const std::string& name : window_names) {
        if (!terminal_names.count(name)) {
            EXPECT_TRUE(window_only.count(name)) << name;
        }
    }
    // All 14 are built: 148 names, the terminal build's 134 and these.
    for (const std::string& name : window_only) EXPECT_TRUE(window_names.count(name)) << name;
    EXPECT_EQ(window_names.size(), terminal_names.size() + window_only.size());
    EXPECT_EQ(terminal_names.size(), 134u);
    // Since the set holds 148 names and the table has 148 entries, no name appears twice in the
    // table.
    EXPECT_EQ(command_table_size, 148);
}

TEST(WindowBuildTable, LookupFindsFirstAndLastNames) {
    // These check the two ends of the sorted range, with false as the second argument in both
    // calls.
    EXPECT_EQ(command_index(command_table[0].name, false), 0);
    EXPECT_EQ(command_index(command_table[command_table_size - 1].name, false),
              command_table_size - 1);
    // Looks up a name that begins with punctuation rather than a letter.
    EXPECT_NE(command_by_name("%-mouse"), nullptr);
}
