// The window build's redisplay on the real grid of the front end: touched
// lines in their colour, rows rewritten from their first difference, resizes
// to other sizes, the version text and the start-up messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/command/echo.h"
#include "core/display/redisplay.h"
#include "core/display/screen_rows.h"
#include "core/display/terminal.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "win/tests/support/test_surface.h"
#include "win/view/cell_grid.h"

namespace {

std::string grid_row(int row) {
    std::string out;
    for (int c = 0; c < grid.cols; ++c) out += char(grid.cells[row][c].byte);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

int row_color(int row) {
    return grid.cells[row][0].color;
}

}  // namespace

TEST(WindowDisplay, VersionAndModeLineOfThisBuild) {
    start_editor();
    EXPECT_EQ(echo_line(), "morvax 1.2a for Windows: (based on Ostra7), Jun 16 1993");
    // No program name in the mode line: the title bar has it.
    EXPECT_EQ(grid_row(23).substr(0, 14), "-----*scratch*");
    EXPECT_EQ(row_color(23), COLOR_MODELINE);
}

TEST(WindowDisplay, StartupTellsHomeDirAndPausesAfterIt) {
    start_editor();
    // No startup file in the test's home: the message and its pause, then
    // the pause after the (silent) alarm file load.
    ASSERT_EQ(test_surface::echo_at_pauses().size(), 2u);
    EXPECT_EQ(test_surface::echo_at_pauses()[0].substr(0, 10), "Home dir: ");
}

TEST(WindowDisplay, TouchedLinesTakeTheirColourUntilToggledOff) {
    start_editor("alpha\nbeta\ngamma");
    EXPECT_EQ(row_color(1), COLOR_TEXT);
    press("C-n x");
    EXPECT_EQ(grid_row(1), "xbeta");
    EXPECT_EQ(row_color(1), COLOR_TOUCHED);
    EXPECT_EQ(row_color(0), COLOR_TEXT);
    type_command("toggle-show-touched-lines");
    run_until_idle();
    EXPECT_EQ(echo_line(), "Touched lines will not be highlite.");
    EXPECT_EQ(row_color(1), COLOR_TEXT);
    type_command("toggle-show-touched-lines");
    run_until_idle();
    EXPECT_EQ(echo_line(), "Touched lines will be highlite.");
    EXPECT_EQ(row_color(1), COLOR_TOUCHED);
}

// A typed character redraws its row from one column before the change to the
// end; the grid draws only the cells that really changed.
TEST(WindowDisplay, TypingRewritesTheRowTailAndDrawsOnlyChangedCells) {
    start_editor("hello world");
    press("C-f C-f C-f x");  // the first edit also turns the row and mode line
    test_surface::reset_counts();
    press("y");
    EXPECT_EQ(grid_row(0), "helxylo world");
    // "y" and the shifted tail "lo world": 9 cells, one run.
    EXPECT_EQ(test_surface::cells_drawn(), 9);
    EXPECT_EQ(test_surface::text_calls(), 1);
}

TEST(WindowDisplay, PagingRedrawsEachRowOnce) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
    start_editor(text.c_str());
    test_surface::reset_counts();
    press("C-v");
    EXPECT_LE(test_surface::text_calls(), 24);  // 22 text rows, mode line, echo line
    EXPECT_GE(test_surface::text_calls(), 22);
}

TEST(WindowResize, LargerAndSmallerWindowsChangeTheGrid) {
    start_editor("text");
    test_surface::set_grid_size(40, 120);
    type_command("redraw-display");
    run_until_idle();
    EXPECT_EQ(screen_rows, 40);
    EXPECT_EQ(screen_cols, 120);
    EXPECT_EQ(grid.rows, 40);
    EXPECT_EQ(grid.cols, 120);
    EXPECT_EQ(window_list->rows, 38);
    EXPECT_EQ(row_color(38), COLOR_MODELINE);
    EXPECT_EQ(grid_row(0), "text");
    EXPECT_EQ(grid_row(39), "New size 40 by 120");
    test_surface::set_grid_size(10, 50);
    type_command("redraw-display");
    run_until_idle();
    EXPECT_EQ(window_list->rows, 8);
    EXPECT_EQ(grid_row(9), "New size 10 by 50");
    EXPECT_EQ(grid.cells[0][60].byte, ' ');  // nothing left of the larger screen
}

TEST(WindowResize, SizesBeyondTheLimitAreCutWithAnAlert) {
    start_editor();
    test_surface::set_grid_size(310, 250);
    type_command("redraw-display");
    run_until_idle();
    EXPECT_EQ(screen_rows, 300);
    EXPECT_EQ(screen_cols, 200);
    ASSERT_FALSE(test_surface::alerts().empty());
    EXPECT_EQ(test_surface::alerts().back(), "Internal limit: max rows/cols reached.");
    EXPECT_EQ(window_list->rows, 298);
    EXPECT_EQ(row_color(298), COLOR_MODELINE);
}

// A window too small for a text row still reports 3 rows and 2 columns, and
// windows that no longer fit are refused with an alert.
TEST(WindowResize, TinyWindowsKeepThreeRowsAndTwoColumns) {
    start_editor();
    press("C-x 2");
    test_surface::set_grid_size(1, 1);
    type_command("redraw-display");
    run_until_idle();
    EXPECT_EQ(screen_rows, 3);
    EXPECT_EQ(screen_cols, 2);
    ASSERT_FALSE(test_surface::alerts().empty());
    EXPECT_EQ(test_surface::alerts().back(), "Some window too small.");
}

TEST(WindowEcho, TimerMessagesGoAsideWithoutMovingTheCursor) {
    start_editor("text");
    type_keys("C-x C-f");
    run_until_idle();
    const int row = cursor_row;
    const int col = cursor_col;
    timer_context = true;
    echo_message("Alarm %d", 7);
    timer_context = false;
    EXPECT_EQ(grid_row(24), "Alarm 7");
    EXPECT_EQ(cursor_row, row);
    EXPECT_EQ(cursor_col, col);
}

TEST(WindowEcho, NothingIsDrawnOnceExiting) {
    start_editor("text");
    const std::string before = grid_row(24);
    timer_context = true;
    term_exiting = true;
    echo_message("late");
    term_exiting = false;
    timer_context = false;
    EXPECT_EQ(grid_row(24), before);
}

// The key reader never echoes a pending prefix in this build.
TEST(WindowEcho, PendingPrefixIsNotEchoed) {
    start_editor();
    type_keys("C-x");
    run_until_idle();
    EXPECT_EQ(echo_when_keys_ran_out(), "morvax 1.2a for Windows: (based on Ostra7), Jun 16 1993");
}

// The window build's put_row writes from one column before the first
// difference; a row of another colour is written whole.
TEST(WindowDisplay, PutRowStartsOneColumnBeforeTheFirstDifference) {
    start_editor();
    ScreenRow v{}, p{};
    v.color = p.color = COLOR_TEXT;
    std::memset(v.text, ' ', sizeof v.text);
    std::memset(p.text, ' ', sizeof p.text);
    std::memcpy(v.text, "hello world", 11);
    std::memcpy(p.text, "hello_world", 11);
    put_row_tail(3, &v, &p);
    EXPECT_EQ(cursor_row, 3);
    EXPECT_EQ(cursor_col, 4);
    EXPECT_EQ(grid_row(3), "    o world");  // written from column 4 on
    v.text[0] = 'j';
    put_row_tail(3, &v, &p);
    EXPECT_EQ(cursor_col, 0);
    p.color = COLOR_TOUCHED;
    v.text[0] = 'h';
    std::memcpy(p.text, v.text, sizeof p.text);
    put_row_tail(3, &v, &p);
    EXPECT_EQ(cursor_col, 0);
}
