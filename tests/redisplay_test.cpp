// Redisplay: what the rows show (long lines, tabs, control characters, the
// mode line), where the cursor goes, how windows are framed around dot, and
// how little reaches the terminal for small changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/command/keymap.h"
#include "core/display/redisplay.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

namespace {

constexpr int MODE_ROW = 23;  // the single window's mode line on 25 x 80
constexpr int LAST_TEXT_ROW = 22;

// Printable characters that do not repeat within 90 columns, so a row
// shifted by the wrong amount cannot look right.
std::string distinct_chars(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('!' + i % 90);
    return s;
}

std::string numbered_lines(int count, const char* format = "line %d") {
    std::string text;
    char buf[80];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(buf, sizeof buf, format, i);
        text += buf;
        if (i < count) text += '\n';
    }
    return text;
}

std::string pad(std::string s, size_t width = 80) {
    s.resize(width, ' ');
    return s;
}

std::vector<std::string> window_rows() {
    std::vector<std::string> rows;
    for (int r = 0; r <= MODE_ROW; ++r) rows.push_back(screen_row(r));
    return rows;
}

// What a full redraw from scratch shows, to compare the optimised output
// with.
std::vector<std::string> rows_after_full_redraw() {
    run_until_idle();
    screen_garbled = true;
    redisplay();
    return window_rows();
}

}  // namespace

TEST(LongLines, OtherRowsEndInDollarAndCursorRowShifts) {
    const std::string line = distinct_chars(100);
    start_editor((line + "\nshort").c_str());
    type_keys("C-n");
    EXPECT_EQ(screen_row(0), line.substr(0, 79) + "$");
    EXPECT_EQ(screen_row(1), pad("short"));

    type_keys("C-p C-u 8 5 C-f");
    // Column 85 shifts the row by 60: column 0 is a dollar sign.
    EXPECT_EQ(screen_row(0), pad("$" + line.substr(61)));
    EXPECT_EQ(cursor_screen_row(), 0);
    EXPECT_EQ(cursor_screen_col(), 25);

    type_keys("C-u 7 5 C-b");
    EXPECT_EQ(screen_row(0), line.substr(0, 79) + "$");
    EXPECT_EQ(cursor_screen_col(), 10);
}

// Only the current window's cursor row is shifted; another window on the
// same line shows it plainly, and switching windows swaps the two rows.
TEST(LongLines, OnlyTheCurrentWindowShiftsASharedLine) {
    const std::string line = distinct_chars(100);
    const std::string shifted = pad("$" + line.substr(61));
    const std::string plain = line.substr(0, 79) + "$";
    start_editor((line + "\nshort").c_str());
    type_keys("C-x 2 C-u 8 5 C-f");
    EXPECT_EQ(screen_row(0), shifted);
    EXPECT_EQ(screen_row(12), plain);
    type_keys("C-x o C-u 8 5 C-f");
    EXPECT_EQ(screen_row(0), plain);
    EXPECT_EQ(screen_row(12), shifted);
    EXPECT_EQ(cursor_screen_row(), 12);
    type_keys("C-x o");
    EXPECT_EQ(screen_row(0), shifted);
    EXPECT_EQ(screen_row(12), plain);
    EXPECT_EQ(window_rows(), rows_after_full_redraw());
}

TEST(LongLines, ShiftedRowKeepsTabStopsOfTheWholeLine) {
    // 90 characters, a tab to column 96, then END: cursor at column 99 and
    // a shift of 60, so the tab must end at screen column 36, not 32.
    start_editor((std::string(90, 'x') + "\tEND\x01z").c_str());
    type_keys("C-u 9 4 C-f");
    EXPECT_EQ(screen_row(0), pad("$" + std::string(29, 'x') + std::string(6, ' ') + "END^Az"));
    EXPECT_EQ(cursor_screen_col(), 39);
}

TEST(LongLines, CursorAtEndOfFiveMillionCharacterLine) {
    std::string line(5000000, 'a');
    line.replace(line.size() - 19, 19, "0123456789ABCDEFGHI");
    start_editor(line.c_str());
    type_keys("C-e");
    // Column 5,000,000 is a multiple of 40: shift 4,999,980, cursor at 20.
    EXPECT_EQ(screen_row(0), pad("$0123456789ABCDEFGHI"));
    EXPECT_EQ(cursor_screen_col(), 20);
    type_text("!");
    EXPECT_EQ(screen_row(0), pad("$0123456789ABCDEFGHI!"));
    EXPECT_EQ(cursor_screen_col(), 21);
    type_keys("C-a");
    EXPECT_EQ(screen_row(0), std::string(79, 'a') + "$");
    EXPECT_EQ(cursor_screen_col(), 0);
}

namespace {

struct RowCase {
    const char* name;
    const char* text;
    const char* row;
    int end_column;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class RowContents : public testing::TestWithParam<RowCase> {};

}  // namespace

TEST_P(RowContents, TabsAndControlCharacters) {
    const RowCase& c = GetParam();
    start_editor(c.text);
    type_keys("C-e");
    EXPECT_EQ(screen_row(0), pad(c.row));
    EXPECT_EQ(cursor_screen_col(), c.end_column);
    run_until_idle();
    EXPECT_EQ(display_column(current_window->dot_line, current_window->dot_offset), c.end_column);
}

INSTANTIATE_TEST_SUITE_P(
    Redisplay, RowContents,
    testing::Values(RowCase{"TabAfterThree", "abc\tX", "abc     X", 9},
                    RowCase{"TabAtStart", "\tX", "        X", 9},
                    RowCase{"TabAtEight", "abcdefgh\tX", "abcdefgh        X", 17},
                    RowCase{"ControlA",
                            "a\x01"
                            "b",
                            "a^Ab", 4},
                    RowCase{"Escape", "\x1b[", "^[[", 3},
                    RowCase{"DelAndHighBytes", "\x7f\xe9z", "\x7f\xe9z", 3},
                    RowCase{"ControlThenTab", "ab\x01\tc", "ab^A    c", 9}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST(LongLines, LineOfTabsEndsInDollar) {
    start_editor(std::string(12, '\t').append("x\nshort").c_str());
    type_keys("C-n");
    EXPECT_EQ(screen_row(0), std::string(79, ' ') + "$");
}

namespace {

struct RecenterCase {
    const char* name;
    const char* keys;
    int row;
};

void PrintTo(const RecenterCase& c, std::ostream* os) {
    *os << c.name;
}

class Recenter : public testing::TestWithParam<RecenterCase> {};

}  // namespace

TEST_P(Recenter, PutsDotOnTheAskedRow) {
    const RecenterCase& c = GetParam();
    start_editor(numbered_lines(100).c_str());
    type_keys("C-u 4 9 C-n");
    type_keys(c.keys);
    EXPECT_EQ(cursor_screen_row(), c.row);
    EXPECT_EQ(screen_row(c.row), pad("line 50"));
    if (c.row > 0) {
        EXPECT_EQ(screen_row(c.row - 1), pad("line 49"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Framing, Recenter,
    testing::Values(RecenterCase{"Middle", "C-l", 11},  // of 23 rows
                    RecenterCase{"FirstRow", "C-u 0 C-l", 0},
                    RecenterCase{"ThirdRow", "C-u 2 C-l", 2},
                    RecenterCase{"LastRow", "C-u - 1 C-l", LAST_TEXT_ROW},
                    RecenterCase{"ThirdFromBottom", "C-u - 3 C-l", LAST_TEXT_ROW - 2},
                    RecenterCase{"BeyondTheLastRow", "C-u 9 9 C-l", LAST_TEXT_ROW}),
    [](const testing::TestParamInfo<RecenterCase>& info) { return std::string(info.param.name); });

TEST(Framing, NearTheTopTheWindowStartsAtTheFirstLine) {
    start_editor(numbered_lines(100).c_str());
    type_keys("C-n C-n C-l");
    EXPECT_EQ(screen_row(0), pad("line 1"));
    EXPECT_EQ(cursor_screen_row(), 2);
}

TEST(Framing, DotLeavingTheWindowIsCentred) {
    start_editor(numbered_lines(100).c_str());
    type_keys("C-u 6 0 C-n");
    EXPECT_EQ(cursor_screen_row(), 11);
    EXPECT_EQ(screen_row(11), pad("line 61"));
    EXPECT_EQ(screen_row(0), pad("line 50"));
}

TEST(Framing, EndOfBufferShowsBlankRows) {
    start_editor(numbered_lines(3).c_str());
    EXPECT_EQ(screen_row(2), pad("line 3"));
    EXPECT_EQ(screen_row(3), pad(""));
    EXPECT_EQ(screen_row(LAST_TEXT_ROW), pad(""));
}

TEST(ModeLine, CurrentWindowLayout) {
    start_editor("text");
    const std::string expected =
        pad("-morvax-----*scratch*", 62) + "(main)" + std::string(11, '-') + "^";
    EXPECT_EQ(screen_row(MODE_ROW), expected);
    EXPECT_EQ(screen_attr(MODE_ROW, 0), 0x70);
    EXPECT_EQ(screen_attr(MODE_ROW, 79), 0x70);
    EXPECT_EQ(screen_attr(0, 0), 0x07);
}

TEST(ModeLine, MarkersForChangedAndReadOnlyBuffers) {
    start_editor("text");
    type_text("x");
    EXPECT_EQ(screen_row(MODE_ROW).substr(0, 21), "-morvax-*---*scratch*");
    run_until_idle();

    // With a file name the second marker tells whether the log is behind.
    std::snprintf(current_buffer->file_name, FILE_NAME_SIZE, "c:\\notes\\a.txt");
    current_buffer->flags = BUF_CHANGED | BUF_LOG_PENDING;
    type_keys("C-b");
    EXPECT_EQ(screen_row(MODE_ROW).substr(0, 40), "-morvax-*!--*scratch*   c:\\notes\\a.txt  ");
    current_buffer->flags = BUF_CHANGED;
    type_keys("C-f");
    EXPECT_EQ(screen_row(MODE_ROW).substr(0, 40), "-morvax-*+--*scratch*   c:\\notes\\a.txt  ");

    current_buffer->flags = BUF_READONLY;
    type_keys("C-b");
    EXPECT_EQ(screen_row(MODE_ROW).substr(0, 12), "-morvax-%---");
    current_buffer->flags = BUF_READONLY | BUF_CHANGED | BUF_LOG_PENDING;
    type_keys("C-f");
    EXPECT_EQ(screen_row(MODE_ROW).substr(0, 12), "-morvax-%!--");
}

TEST(ModeLine, FileNamesOverFortyCharactersShowTheirTail) {
    start_editor("text");
    run_until_idle();
    for (int length : {40, 41, 50}) {
        SCOPED_TRACE(length);
        const std::string name = "c:\\" + distinct_chars(length - 3);
        std::snprintf(current_buffer->file_name, FILE_NAME_SIZE, "%s", name.c_str());
        type_keys("C-f");
        const std::string shown = length > 40 ? ".." + name.substr(name.size() - 34) : name;
        EXPECT_EQ(screen_row(MODE_ROW).substr(21, shown.size() + 5), "   " + shown + "  ");
    }
}

TEST(ModeLine, ModeListNamesEveryModeInOrder) {
    start_editor("text");
    run_until_idle();
    current_buffer->modes[1] = map_by_name("fill");
    current_buffer->modes[2] = map_by_name("C");
    current_buffer->mode_count = 2;
    type_keys("C-f");
    EXPECT_EQ(screen_row(MODE_ROW).substr(60), "  (main-fill-C)----^");
}

TEST(ModeLine, OtherWindowHasNoProgramNameModesOrCaret) {
    start_editor("text");
    type_keys("C-x 2");
    const std::string other = pad(std::string(12, ' ') + "*scratch*");
    EXPECT_EQ(screen_row(11),
              pad("-morvax-----*scratch*", 62) + "(main)" + std::string(11, '-') + "^");
    EXPECT_EQ(screen_row(MODE_ROW), other);
    EXPECT_EQ(screen_attr(MODE_ROW, 79), 0x70);
    type_keys("C-x o");
    EXPECT_EQ(screen_row(11), other);
    EXPECT_EQ(screen_row(MODE_ROW).substr(0, 7), "-morvax");
}

TEST(ModeLine, LongBufferNamesPushTheModeListRight) {
    start_editor("text");
    struct Case {
        int name_length;
        std::string tail;  // what follows the name
    };
    // 60 characters end at column 71, so the mode list follows at once; 66
    // leave room only for "(" before the row ends in a dollar sign.
    const Case cases[] = {{50, "(main)-----------^"}, {60, "(main)-^"}, {66, "($"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name_length);
        const std::string name = distinct_chars(c.name_length);
        Buffer* bp = find_buffer(name.c_str(), true);
        ASSERT_NE(bp, nullptr);
        display_buffer(bp, current_window, WIN_HARD);
        select_window(current_window);
        mark_windows(0);
        redisplay();
        std::string expected = "-morvax-----" + name;
        if (expected.size() < 62) expected = pad(expected, 62);
        EXPECT_EQ(screen_row(MODE_ROW), expected + c.tail);
    }
}

TEST(TouchedLines, ToggleMessagesAndDosColours) {
    start_editor("one\ntwo");
    type_text("x");
    type_command("toggle-show-touched-lines");
    EXPECT_EQ(echo_line(), "Touched lines will not be highlite.");
    type_command("toggle-show-touched-lines");
    EXPECT_EQ(echo_line(), "Touched lines will be highlite.");
    EXPECT_TRUE(show_touched_lines);
    EXPECT_EQ(screen_attr(0, 0), 0x07);  // one colour for text in this build
    EXPECT_EQ(screen_row(0), pad("xone"));
}

TEST(RedisplayOutput, MovingDotInsideTheWindowSendsNoRows) {
    start_editor(numbered_lines(40).c_str());
    type_keys("C-n");
    run_until_idle();
    reset_terminal_output_count();
    type_keys("C-n");
    const long move_only = terminal_output_count();
    run_until_idle();
    reset_terminal_output_count();
    type_keys("C-f");
    EXPECT_EQ(terminal_output_count(), move_only);
    EXPECT_LE(move_only, 2);  // the cursor move alone
}

TEST(RedisplayOutput, TypingSendsOnlyTheNewCharacter) {
    start_editor(
        numbered_lines(40, "a fairly long line of text to make rewrites costly %d").c_str());
    type_keys("C-e");
    type_text("x");  // the mode line changes once here
    run_until_idle();
    reset_terminal_output_count();
    type_text("y");
    // The character, the move before it and the cursor move after it.
    EXPECT_LE(terminal_output_count(), 4);
    EXPECT_EQ(screen_row(0).substr(50, 6), " 1xy  ");
}

TEST(RedisplayOutput, OpeningAndKillingLinesScrollsInsteadOfRewriting) {
    start_editor(
        numbered_lines(60, "%02d this line is long enough that rewriting every row costs a lot")
            .c_str());
    type_keys("x DEL C-n C-n");  // changed, so the mode line stays as it is
    run_until_idle();
    reset_terminal_output_count();
    type_keys("C-o");
    EXPECT_LT(terminal_output_count(), 10);
    EXPECT_EQ(screen_row(2), pad(""));
    EXPECT_EQ(screen_row(3).substr(0, 2), "03");
    EXPECT_EQ(window_rows(), rows_after_full_redraw());

    // Removing the empty line scrolls the rows below up; only the new
    // bottom row is written: well under two rows of output, where writing
    // the moved rows would take twenty.
    run_until_idle();
    reset_terminal_output_count();
    type_keys("C-k");
    EXPECT_LT(terminal_output_count(), 140);
    EXPECT_EQ(screen_row(2).substr(0, 2), "03");
    EXPECT_EQ(screen_row(LAST_TEXT_ROW).substr(0, 2), "23");
    EXPECT_EQ(window_rows(), rows_after_full_redraw());

    // Emptying a row clears it instead of writing blanks over it.
    run_until_idle();
    reset_terminal_output_count();
    type_keys("C-k");
    EXPECT_LE(terminal_output_count(), 4);
    EXPECT_EQ(screen_row(2), pad(""));

    run_until_idle();
    reset_terminal_output_count();
    type_keys("C-k");
    EXPECT_LT(terminal_output_count(), 140);
    EXPECT_EQ(screen_row(2).substr(0, 2), "04");
    EXPECT_EQ(window_rows(), rows_after_full_redraw());
}

// Whatever sequence of edits, the optimised output must leave the terminal
// showing what a redraw from scratch shows. A fixed pseudo-random walk over
// edits that add, remove and move lines and windows.
TEST(RedisplayOutput, EditSequencesMatchAFullRedraw) {
    const char* steps[] = {
        "C-o",   "C-k",         "C-k C-k",     "C-y",         "C-n C-n C-n", "C-p",
        "C-v",   "ESC v",       "RET",         "DEL",         "C-x 2",       "C-x o",
        "C-x 1", "C-x 0",       "C-u 3 C-k",   "C-u 4 C-o",   "C-y C-y",     "ESC <",
        "ESC >", "C-l",         "C-u 0 C-l",   "C-u - 1 C-l", "C-e",         "C-a",
        "x TAB", "C-u 9 0 C-f", "C-u 2 C-x ^", "C-u 1 2 C-p", "C-u 1 2 C-n",
    };
    std::string text;
    std::mt19937 random(12345);
    for (int i = 1; i <= 120; ++i) {
        if (random() % 7 != 0) {
            text += std::to_string(i) + ':';
            for (int k = random() % 70; k > 0; --k) text += static_cast<char>('a' + random() % 26);
        }
        if (i < 120) text += '\n';
    }
    start_editor(text.c_str());
    for (int i = 0; i < 400; ++i) {
        const char* keys = steps[random() % std::size(steps)];
        SCOPED_TRACE(std::to_string(i) + ": " + keys);
        type_keys(keys);
        const std::vector<std::string> shown = window_rows();
        ASSERT_EQ(shown, rows_after_full_redraw());
    }
}
