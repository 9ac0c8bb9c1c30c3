// Window commands: splitting, resizing, deleting and cycling windows keep
// the windows tiling the screen, keep text on its screen rows where the
// buffer allows, and keep buffers' window counts and saved dots right.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/display/window_cmds.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

namespace {

// Runs the named command and lets the editor finish so that its windows can
// be read directly. The prefix keys (a count) go in the same run as the command.
void command(const char* name, const char* prefix = "") {
    // The prefix goes in before the command name so that a count such as C-u 4 applies to it. An
    // empty prefix types nothing.
    type_keys(prefix);
    type_command(name);
    run_until_idle();
}

// top_row is the window's first screen row and rows counts its text rows only; the mode line is
// the row after them.
struct Shape {
    int top_row;
    int rows;
};

// Shapes are listed in window_list order, which expect_tiling checks is also top-to-bottom screen
// order.
std::vector<Shape> window_shapes() {
    std::vector<Shape> shapes;
    for (const Window* wp = window_list; wp != nullptr; wp = wp->next)
        shapes.push_back({wp->top_row, wp->rows});
    return shapes;
}

// Equality and printing let EXPECT_EQ compare whole vectors of shapes and print them when they
// differ.
bool operator==(const Shape& a, const Shape& b) {
    return a.top_row == b.top_row && a.rows == b.rows;
}
std::ostream& operator<<(std::ostream& os, const Shape& s) {
    return os << "{" << s.top_row << "," << s.rows << "}";
}

// Gives the window's position in window_list counted from 0, or -1 when the window is not in the
// list.
int window_index(const Window* target) {
    int i = 0;
    for (const Window* wp = window_list; wp != nullptr; wp = wp->next, ++i)
        if (wp == target) return i;
    return -1;
}

std::string sixty_lines() {
    std::string text;
    char buf[16];
    for (int i = 1; i <= 60; ++i) {
        std::snprintf(buf, sizeof buf, "line %d", i);
        text += buf;
        if (i < 60) text += '\n';
    }
    return text;
}

// Shows the named buffer, made when missing, in the current window, as
// switch-to-buffer does.
Buffer* show_buffer(const char* name) {
    Buffer* bp = find_buffer(name, true);
    // Shows the buffer with a forced, full redraw and its mode line marked for update.
    // select_window then makes current_buffer follow the window.
    display_buffer(bp, current_window, WIN_FORCE | WIN_HARD | WIN_MODE);
    select_window(current_window);
    return bp;
}

std::string row_text(int row) {
    std::string s = screen_row(row);
    // Drops trailing blanks. An all-blank row gives npos, and npos + 1 wraps to 0, so the result
    // is an empty string.
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Every window has a text row and the windows tile rows 0..22 with their
// mode lines; current_buffer is the current window's.
void expect_tiling() {
    // Each window must start on the row after the previous window's mode line. For {0,11},{12,11}
    // next_row goes 0, 12, 24, and a single {0,23} also ends at 24.
    int next_row = 0;
    for (const Window* wp = window_list; wp != nullptr; wp = wp->next) {
        EXPECT_EQ(wp->top_row, next_row);
        EXPECT_GE(wp->rows, 1);
        next_row = wp->top_row + wp->rows + 1;
    }
    EXPECT_EQ(next_row, 24);
    EXPECT_EQ(current_buffer, current_window->buffer);
}

}  // namespace

TEST(WindowSplit, FullWindowGivesTwoElevenRowWindows) {
    start_editor(sixty_lines().c_str());
    press("C-x 2");
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 11}, {12, 11}}));
    EXPECT_EQ(window_index(current_window), 0);
    EXPECT_EQ(current_buffer->window_count, 2);
    EXPECT_EQ(row_text(0), "line 1");
    EXPECT_EQ(row_text(12), "line 1");
    expect_tiling();
}

namespace {

struct SplitCase {
    const char* name;
    const char* move;
    int current_index;       // of the split window afterwards
    const char* first_line;  // shown at the top of both parts
    int cursor_row;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitTwentyOneRows : public testing::TestWithParam<SplitCase> {};

}  // namespace

TEST_P(SplitTwentyOneRows, DependsOnDotRow) {
    const SplitCase& c = GetParam();
    start_editor(sixty_lines().c_str());
    // After C-x 2 gives 11 and 11, enlarging the upper window by 10 takes 10 rows from the lower
    // one and leaves it 1.
    press("C-x 2 C-u 1 0 C-x ^");  // a 21-row window above a 1-row one
    ASSERT_EQ(window_shapes(), (std::vector<Shape>{{0, 21}, {22, 1}}));
    if (*c.move != '\0') press(c.move);
    press("C-x 2");
    // The 21-row window splits into 10 rows, a mode line and 10 rows, while the 1-row window at
    // row 22 is untouched.
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 10}, {11, 10}, {22, 1}}));
    EXPECT_EQ(window_index(current_window), c.current_index);
    EXPECT_EQ(row_text(0), c.first_line);
    EXPECT_EQ(row_text(11), c.first_line);
    EXPECT_EQ(cursor_screen_row(), c.cursor_row);
    EXPECT_EQ(window_list->top_line, window_list->next->top_line);
    expect_tiling();
}

INSTANTIATE_TEST_SUITE_P(
    WindowSplit, SplitTwentyOneRows,
    testing::Values(SplitCase{"DotOnFirstRow", "", 0, "line 1", 0},
                    SplitCase{"DotInUpperPart", "C-u 9 C-n", 0, "line 1", 9},
                    // dot on the row that becomes the new mode line
                    SplitCase{"DotOnNewModeLine", "C-u 1 0 C-n", 0, "line 2", 9},
                    // the current window becomes the lower one; text stays put
                    SplitCase{"DotInLowerPart", "C-u 1 5 C-n", 1, "line 12", 15}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(WindowSplit, WindowOfTwoRowsIsRefused) {
    start_editor(sixty_lines().c_str());
    // Enlarging the upper window by 9 gives 20 and 2 rows, and C-x o moves to the 2-row one.
    press("C-x 2 C-u 9 C-x ^ C-x o");
    ASSERT_EQ(current_window->rows, 2);
    const int beeps = beep_count();
    press("C-x 2");
    EXPECT_EQ(echo_line(), "Cannot split a 2 line window");
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 20}, {21, 2}}));
    EXPECT_EQ(current_buffer->window_count, 2);
}

TEST(WindowSplit, ThreeRowWindowSplitsIntoOneAndOne) {
    start_editor(sixty_lines().c_str());
    // Enlarging by 8 gives 19 and 3, and the 3-row window splits into 1 row, a mode line and 1
    // row.
    press("C-x 2 C-u 8 C-x ^ C-x o C-x 2");
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 19}, {20, 1}, {22, 1}}));
    expect_tiling();
}

TEST(WindowResize, EnlargeLastWindowTakesRowsFromAbove) {
    start_editor(sixty_lines().c_str());
    press("C-x 2 C-x o C-u 3 9 C-n");  // lower window reframed: line 35 on row 12
    ASSERT_EQ(row_text(12), "line 35");
    press("C-u 3 C-x ^");
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 8}, {9, 14}}));
    EXPECT_EQ(row_text(9), "line 32");
    EXPECT_EQ(row_text(12), "line 35");
    EXPECT_EQ(cursor_screen_row(), 17);
    expect_tiling();
}

TEST(WindowResize, ShrinkFirstWindowGivesRowsToTheOneBelow) {
    start_editor(sixty_lines().c_str());
    press("C-x 2 C-x o C-u 3 9 C-n C-x o");
    command("shrink-window", "C-u 4");
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 7}, {8, 15}}));
    EXPECT_EQ(row_text(8), "line 31");  // moved up 4 lines to keep its rows
    EXPECT_EQ(row_text(12), "line 35");
    // A negative count turns one command into the other.
    press("C-u - 2 C-x ^");
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 5}, {6, 17}}));
    command("shrink-window", "C-u - 2");
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 7}, {8, 15}}));
    expect_tiling();
}

namespace {

struct RefusedCase {
    const char* name;
    const char* setup;
    const char* keys;
    const char* command;  // run by name after the keys when not null
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedResize : public testing::TestWithParam<RefusedCase> {};

}  // namespace

TEST_P(RefusedResize, LeavesWindowsAlone) {
    const RefusedCase& c = GetParam();
    start_editor(sixty_lines().c_str());
    press(c.setup);
    // Shapes and beeps are taken after setup, so a refusal must leave the windows unchanged and
    // beep exactly once.
    const std::vector<Shape> before = window_shapes();
    const int beeps = beep_count();
    if (c.command != nullptr)
        command(c.command, c.keys);
    else
        press(c.keys);
    EXPECT_EQ(echo_line(), c.message);
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_EQ(window_shapes(), before);
}

// Each window must keep at least one text row. In the 11-and-11 split a change of 11 would leave
// one window with none, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    WindowResize, RefusedResize,
    testing::Values(RefusedCase{"EnlargeOnlyWindow", "", "C-x ^", nullptr, "Only 1 window."},
                    RefusedCase{"ShrinkOnlyWindow", "", "", "shrink-window", "Only 1 window."},
                    RefusedCase{"EnlargeByAllOfNeighbour", "C-x 2", "C-u 1 1 C-x ^", nullptr,
                                "Impossible change."},
                    RefusedCase{"ShrinkByAllRows", "C-x 2", "C-u 1 1", "shrink-window",
                                "Impossible change."},
                    RefusedCase{"NegativeEnlarge", "C-x 2 C-x o", "C-u - 1 1 C-x ^", nullptr,
                                "Impossible change."}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The lowest 16-bit count has no positive counterpart; a caller passing it
// must get the opposite command with the largest count, not a loop between
// the two commands.
TEST(WindowResize, LowestCountIsRefusedAsTheOppositeChange) {
    start_editor(sixty_lines().c_str());
    press("C-x 2");
    const std::vector<Shape> before = window_shapes();
    // Both calls fail without a loop between the two commands, and neither touches the windows.
    EXPECT_EQ(enlarge_window(0, INT16_MIN), STATUS_FALSE);
    EXPECT_EQ(shrink_window(0, INT16_MIN), STATUS_FALSE);
    EXPECT_EQ(echo_line(), "Impossible change.");
    EXPECT_EQ(window_shapes(), before);
}

TEST(WindowDelete, BottomWindowMakesTheTopOneCurrent) {
    start_editor(sixty_lines().c_str());
    // The second split halves the upper 11 rows into 5 and 5, giving {0,5},{6,5},{12,11}, and two
    // C-x o reach the bottom window.
    press("C-x 2 C-x 2 C-x o C-x o");
    ASSERT_EQ(window_index(current_window), 2);
    press("C-x 0");
    EXPECT_EQ(window_index(current_window), 0);
    // The bottom window's 11 rows and its mode line go to the middle window, 5 + 12 = 17, and the
    // top window becomes current.
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 5}, {6, 17}}));
    EXPECT_EQ(current_buffer->window_count, 2);
    press("C-x o C-x 0");
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 23}}));
    EXPECT_EQ(current_buffer->window_count, 1);
    expect_tiling();
}

TEST(WindowDelete, MiddleWindowGivesItsRowsToTheOneBelow) {
    start_editor(sixty_lines().c_str());
    press("C-x 2 C-x 2 C-x o C-x o C-u 3 9 C-n");  // bottom shows line 35 on row 12
    ASSERT_EQ(window_shapes(), (std::vector<Shape>{{0, 5}, {6, 5}, {12, 11}}));
    ASSERT_EQ(row_text(12), "line 35");
    command("previous-window");
    press("C-x 0");
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 5}, {6, 17}}));
    EXPECT_EQ(window_index(current_window), 1);
    EXPECT_EQ(row_text(6), "line 29");
    EXPECT_EQ(row_text(12), "line 35");
    expect_tiling();
}

TEST(WindowDelete, OnlyWindowIsRefused) {
    start_editor("text");
    press("C-x 0");
    EXPECT_EQ(echo_line(), "Only 1 window.");
    // Refusing to delete the only window beeps, counted from a fresh start, unlike the cycling
    // commands, which only inform.
    EXPECT_EQ(beep_count(), 1);
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 23}}));
}

TEST(WindowDelete, OtherWindowsKeepTextOnItsRows) {
    start_editor(sixty_lines().c_str());
    press("C-x 2 C-x o C-u 3 9 C-n");
    ASSERT_EQ(row_text(12), "line 35");
    press("C-x 1");
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 23}}));
    EXPECT_EQ(row_text(0), "line 23");
    EXPECT_EQ(row_text(12), "line 35");
    EXPECT_EQ(cursor_screen_row(), 17);
    EXPECT_EQ(current_buffer->window_count, 1);
    expect_tiling();
}

TEST(WindowDelete, OtherWindowsNearTheBufferStart) {
    start_editor(sixty_lines().c_str());
    press("C-x 2 C-x o C-x 1");
    EXPECT_EQ(row_text(0), "line 1");
    EXPECT_EQ(cursor_screen_row(), 0);
    expect_tiling();
}

TEST(WindowDelete, LastWindowOfABufferSavesItsDotAndMark) {
    start_editor("scratch text");
    press("C-x 2");
    Buffer* other = show_buffer("other");
    type_text("hello");
    run_until_idle();
    press("C-a");
    command("set-mark-command");
    // The mark is at the start of "hello", and C-e C-b leaves dot at offset 4.
    press("C-e C-b");
    ASSERT_EQ(current_buffer, other);
    EXPECT_EQ(other->window_count, 1);

    // C-x o moves to the *scratch* window and C-x 1 deletes the last window on "other", which
    // copies dot and mark into the buffer's saved fields.
    press("C-x o C-x 1");
    EXPECT_EQ(other->window_count, 0);
    EXPECT_EQ(other->dot_line, first_line(other));
    EXPECT_EQ(other->dot_offset, 4);
    EXPECT_EQ(other->mark_line, first_line(other));
    EXPECT_EQ(other->mark_offset, 0);
    EXPECT_EQ(current_buffer->window_count, 1);
    EXPECT_STREQ(current_buffer->name, "*scratch*");

    // delete-window saves the same way and hands current_buffer over.
    press("C-x 2");
    show_buffer("other");
    // Dot comes back at the saved offset 4, so two C-b leave it at 2.
    press("C-b C-b");
    EXPECT_EQ(current_window->dot_offset, 2);
    press("C-x 0");
    EXPECT_EQ(other->window_count, 0);
    EXPECT_EQ(other->dot_offset, 2);
    EXPECT_STREQ(current_buffer->name, "*scratch*");
    expect_tiling();
}

TEST(WindowCycle, OtherAndPreviousWindowWrapAround) {
    start_editor(sixty_lines().c_str());
    press("C-x 2 C-x 2");
    struct Step {
        bool forward;
        int index;
    };
    // Moving forward wraps from the last window (index 2) to the first, and moving back wraps from
    // the first to the last.
    const Step steps[] = {{true, 1}, {true, 2}, {true, 0}, {false, 2}, {false, 1}};
    for (const Step& step : steps) {
        if (step.forward)
            press("C-x o");
        else
            command("previous-window");
        EXPECT_EQ(window_index(current_window), step.index);
    }
}

TEST(WindowCycle, CurrentBufferFollowsTheWindow) {
    start_editor("text");
    press("C-x 2");
    // The current window is the upper one after the split, so "other" goes there and the lower
    // window keeps *scratch*.
    show_buffer("other");
    press("C-x o");
    EXPECT_STREQ(current_buffer->name, "*scratch*");
    command("previous-window");
    EXPECT_STREQ(current_buffer->name, "other");
    EXPECT_EQ(current_buffer, current_window->buffer);
}

TEST(WindowCycle, SingleWindowOnlyInforms) {
    start_editor("text");
    const Window* only = current_window;
    press("C-x o");
    EXPECT_EQ(echo_line(), "Only 1 window.");
    command("previous-window");
    EXPECT_EQ(echo_line(), "Only 1 window.");
    EXPECT_EQ(current_window, only);
    // With one window neither command beeps, and the current window stays the same.
    EXPECT_EQ(beep_count(), 0);
}

TEST(RedrawDisplay, SameSizeRedrawsEverythingAndClearsTheEchoLine) {
    start_editor(sixty_lines().c_str());
    press("C-x 2 C-u 5 C-n");
    std::vector<std::string> before;
    // All 24 screen rows are kept, so the redraw must reproduce each one exactly, beyond just
    // clearing the echo line.
    for (int row = 0; row < 24; ++row) before.push_back(screen_row(row));
    command("redraw-display");
    EXPECT_EQ(echo_line(), "");
    EXPECT_EQ(beep_count(), 0);
    for (int row = 0; row < 24; ++row) EXPECT_EQ(screen_row(row), before[row]) << row;
    EXPECT_EQ(window_shapes(), (std::vector<Shape>{{0, 11}, {12, 11}}));
}
