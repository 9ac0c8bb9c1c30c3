// The grid of cells under the terminal operations: the cursor rules of
// term_putc, runs of at most 201 cells of one colour, clearing, the dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display/terminal.h"
#include "win/view/cell_grid.h"
#include "win/view/title_text.h"

namespace {

std::vector<CellRun> take_runs() {
    std::vector<CellRun> runs;
    grid_take_runs([&](const CellRun& r) { runs.push_back(r); });
    return runs;
}

// Casts each char to unsigned char before grid_putc, so a byte above 127, such as \xC4, is not
// passed as a negative value where char is signed.
void put_text(const char* text) {
    for (const char* p = text; *p; ++p) grid_putc(static_cast<unsigned char>(*p));
}

// Drops the runs left after the reset, so a test sees only the runs its own writes produce.
void fresh(int rows, int cols) {
    grid_reset(rows, cols);
    take_runs();
}

}  // namespace

// Backspace (8) from column 5 goes to 4, but from column 1 the output column stays 1. Return (13)
// goes to column 0 on the same row. None of these draws a cell, so no runs are pending.
TEST(WindowGrid, BackspaceAndReturnMoveTheOutputPosition) {
    fresh(25, 80);
    grid_move(3, 1);
    grid_putc(8);
    EXPECT_EQ(grid.out_col, 1);
    grid_move(3, 5);
    grid_putc(8);
    EXPECT_EQ(grid.out_col, 4);
    grid_putc(13);
    EXPECT_EQ(grid.out_col, 0);
    EXPECT_EQ(grid.out_row, 3);
    EXPECT_TRUE(take_runs().empty());
}

// A byte written in column 79 of 80 is stored there, and the output position moves to column 0 of
// the next row.
TEST(WindowGrid, LastColumnWrapsToTheNextRow) {
    fresh(25, 80);
    grid_move(2, 79);
    grid_putc('x');
    EXPECT_EQ(grid.out_row, 3);
    EXPECT_EQ(grid.out_col, 0);
    EXPECT_EQ(grid.cells[2][79].byte, 'x');
}

// The 199 a's and the 51 b's lie on different rows, so they come back as two runs.
TEST(WindowGrid, LongRunsAreSplitAndColourChangesEndARun) {
    fresh(25, 200);
    grid_set_color(COLOR_TEXT);
    grid_move(0, 0);
    for (int i = 0; i < 199; ++i) grid_putc('a');
    grid_move(1, 0);
    for (int i = 0; i < 51; ++i) grid_putc('b');
    std::vector<CellRun> runs = take_runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].length, 199);
    EXPECT_EQ(runs[1].length, 51);
    // 200 cells of a row and a colour change in the middle of the next.
    grid_move(2, 0);
    grid_set_color(COLOR_MODELINE);
    // 200 cells of one colour in one row still come back as a single run.
    for (int i = 0; i < 200; ++i) grid_putc('c');
    grid_move(3, 0);
    grid_putc('d');
    // The colour change ends the run holding only 'd' at column 0, so 'e' starts a new run at
    // column 1.
    grid_set_color(COLOR_TOUCHED);
    grid_putc('e');
    runs = take_runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].length, 200);
    EXPECT_EQ(runs[1].color, COLOR_MODELINE);
    EXPECT_EQ(runs[2].color, COLOR_TOUCHED);
    EXPECT_EQ(runs[2].col, 1);
}

// "help!" over "hello" matches in its first three cells, so only 'p' and '!' are drawn: one run at
// column 3, length 2.
TEST(WindowGrid, UnchangedCellsAreNotDrawnAgain) {
    fresh(25, 80);
    grid_set_color(COLOR_TEXT);
    grid_move(0, 0);
    put_text("hello");
    take_runs();
    grid_move(0, 0);
    put_text("help!");
    std::vector<CellRun> runs = take_runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].col, 3);
    EXPECT_EQ(runs[0].length, 2);
}

// grid_clear_eol blanks columns 4 to 9 with spaces in COLOR_TEXT, whatever the current colour, and
// column 3 keeps the modeline colour. grid_clear_eop from (0,5) also blanks the rows below.
TEST(WindowGrid, ClearingLeavesBlankTextCells) {
    fresh(5, 10);
    grid_set_color(COLOR_MODELINE);
    grid_move(1, 0);
    put_text("modeline!!");
    grid_move(1, 4);
    grid_clear_eol();
    EXPECT_EQ(grid.cells[1][3].color, COLOR_MODELINE);
    EXPECT_EQ(grid.cells[1][4].byte, ' ');
    EXPECT_EQ(grid.cells[1][4].color, COLOR_TEXT);
    grid_move(0, 5);
    grid_clear_eop();
    EXPECT_EQ(grid.cells[1][0].byte, ' ');
}

// In the colour lines, the three modeline cells of row 1 show as 2, the untouched cells as 1, and
// the inverted cell (0,3) as i. Byte 0xC4 is written in the text line as \xC4.
TEST(WindowGrid, DumpShowsTextColoursCaretAndTitle) {
    fresh(2, 4);
    grid_set_color(COLOR_MODELINE);
    grid_move(1, 0);
    put_text("a\xC4z");
    grid_invert(0, 3);
    EXPECT_EQ(grid_dump(1, 2, true, "morvax"),
              "rows 2 cols 4 caret 1 2 shown\ntitle morvax\ntext     \ntext a\\xC4z \ncolor "
              "111i\ncolor 2221\n");
}

// Hour 13 shows as 1 with pm, and hour 0 as 0 with am. Minutes take two digits, and the text
// starts with two spaces.
TEST(WindowTitle, ClockAndTitle) {
    char text[64];
    format_clock(0, 7, text, sizeof text);
    EXPECT_STREQ(text, "  0:07am");
    format_clock(12, 30, text, sizeof text);
    EXPECT_STREQ(text, "  12:30am");
    format_clock(13, 5, text, sizeof text);
    EXPECT_STREQ(text, "  1:05pm");
    char title[256];
    // With false, the directory is lowercased, its slashes become backslashes, and it goes in
    // parentheses before the clock. With true, the directory is left out.
    format_title(false, "C:/Work/Src", "  1:05pm", title, sizeof title);
    EXPECT_STREQ(title, "morvax 1.2a    (c:\\work\\src)   1:05pm");
    format_title(true, "c:\\work", "  1:05pm", title, sizeof title);
    EXPECT_STREQ(title, "morvax   1:05pm");
}
