// Motion commands through typed keys: character and line motion with the
// goal column, growing the buffer at its end, scrolling, the mark and
// goto-line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/command/keymap.h"
#include "core/edit/motion.h"
#include "core/text/line_number.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/key_cases.h"

namespace {

struct MotionCase {
    const char* name;
    const char* text;
    const char* keys;
    // line is 1-based and offset counts bytes on that line; both give where dot must end.
    int line;
    int offset;
    const char* echo;  // expected echo line, or null when not checked
    int beeps;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << c.name;
}

class MotionTable : public testing::TestWithParam<MotionCase> {};

// Presses the keys, then checks dot, the echo line when one is given, and the beep count.
TEST_P(MotionTable, EndsAtExpectedPlace) {
    const MotionCase& c = GetParam();
    start_editor(c.text);
    press(c.keys);
    EXPECT_EQ(dot_line_number(), c.line);
    EXPECT_EQ(dot_offset(), c.offset);
    if (c.echo) {
        EXPECT_EQ(echo_line(), c.echo);
    }
    EXPECT_EQ(beep_count(), c.beeps);
    EXPECT_EQ(buffer_text(), c.text);  // moving never changes the text here
}

// A 13-byte line, a 2-byte line and another 13-byte line, to show the goal column surviving the
// short middle line.
constexpr const char* kGoalText = "0123456789abc\nxy\n0123456789abc";

// A tab reaches the next multiple of 8 columns and a control byte takes two. Goal column 10 stops
// at offset 2 on "xy", then returns to 10. After "1234567\tX" the end is column 9. Column 4 lands
// before a tab spanning 0 to 7, and column 9 lands after it at offset 2. Column 3 on "^Axyz" is
// offset 2. C-b resets the goal, so 6 becomes 4.
INSTANTIATE_TEST_SUITE_P(
    Motion, MotionTable,
    testing::Values(
        MotionCase{"ForwardCharStopsAtEnd", "abcde", "C-e C-b C-b C-u 3 C-f", 1, 5,
                   "End of buffer.", 1},
        MotionCase{"ForwardCharCrossesLineEnd", "ab\ncd", "C-f C-f C-f", 2, 0, nullptr, 0},
        MotionCase{"BackwardCharAtStart", "ab", "C-b", 1, 0, "Beginning of buffer", 1},
        MotionCase{"BackwardCharToPreviousLineEnd", "ab\ncd", "C-n C-b", 1, 2, nullptr, 0},
        MotionCase{"NegativeBackwardCharGoesForward", "abcde", "ESC - 2 C-b", 1, 2, nullptr, 0},
        MotionCase{"NegativeForwardCharStopsAtStart", "abcde", "C-f ESC - 3 C-f", 1, 0,
                   "Beginning of buffer", 1},
        MotionCase{"EndAndBeginningOfLine", "abc\ndef", "C-n C-e", 2, 3, nullptr, 0},
        MotionCase{"GoalColumnThroughShortLine", kGoalText, "C-u 1 0 C-f C-n C-n", 3, 10, nullptr,
                   0},
        MotionCase{"ShortLineTakesItsEnd", kGoalText, "C-u 1 0 C-f C-n", 2, 2, nullptr, 0},
        MotionCase{"GoalColumnAfterTab", "1234567\tX\nabcdefghijklmnop", "C-e C-n", 2, 9, nullptr,
                   0},
        MotionCase{"LandsBeforeSpanningTab", "abcde\n\tabc", "C-f C-f C-f C-f C-n", 2, 0, nullptr,
                   0},
        MotionCase{"LandsAfterTabPastIt", "abcdefghij\n\tabc", "C-u 9 C-f C-n", 2, 2, nullptr, 0},
        MotionCase{"ControlCharTakesTwoColumns", "abcd\n\x01xyz", "C-f C-f C-f C-n", 2, 2, nullptr,
                   0},
        MotionCase{"HorizontalMoveResetsGoal", "abcdef\nabcdef\nabcdef", "C-e C-n C-b C-b C-n", 3,
                   4, nullptr, 0},
        MotionCase{"PreviousLineStopsAtTop", "abc\ndef", "C-n C-f C-u 5 C-p", 1, 1, nullptr, 0},
        MotionCase{"NegativeNextLineGoesUp", "a\nb\nc", "C-n C-n ESC - 2 C-n", 1, 0, nullptr, 0},
        MotionCase{"EndOfBufferSetsMark", "abc\ndef", "ESC >", 2, 3, "Mark set.", 0},
        MotionCase{"BeginningOfBuffer", "abc\ndef", "C-n C-f ESC <", 1, 0, "Mark set.", 0},
        MotionCase{"ExchangeTwiceReturns", "abc\ndef", "NUL C-n C-e C-x C-x C-x C-x", 2, 3, nullptr,
                   0},
        MotionCase{"ExchangeSwaps", "abc\ndef", "C-f NUL C-n C-e C-x C-x", 1, 1, nullptr, 0},
        MotionCase{"ExchangeWithoutMark", "abc", "C-f C-x C-x", 1, 1, "No mark in this window", 1}),
    CaseName());

TEST(Motion, ExchangeLeavesMarkWhereDotWas) {
    start_editor("abc\ndef");
    press("C-f NUL C-n C-e C-x C-x");
    ASSERT_TRUE(has_mark());
    EXPECT_EQ(mark_line_number(), 2);
    EXPECT_EQ(mark_offset(), 3);
}

TEST(Motion, EndOfBufferMarksWhereDotWas) {
    start_editor("abc\ndef");
    press("C-f ESC >");
    ASSERT_TRUE(has_mark());
    EXPECT_EQ(mark_line_number(), 1);
    EXPECT_EQ(mark_offset(), 1);
}

// next-line past the last line of a writable buffer appends empty lines.
TEST(NextLineAtEnd, AddsLinesAndMarksChanged) {
    start_editor("a\nb\nc\nd");
    ASSERT_FALSE(current_buffer->flags & BUF_CHANGED);
    ASSERT_EQ(line_number_of(current_buffer, current_buffer->header), 5);  // primes the memo
    press("C-n C-f C-u 5 C-n");  // from line 2: three steps reach the end
    EXPECT_EQ(buffer_text(), "a\nb\nc\nd\n\n\n");
    EXPECT_EQ(dot_line_number(), 7);
    EXPECT_EQ(dot_offset(), 0);
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);
    EXPECT_TRUE(current_buffer->flags & BUF_LOG_PENDING);
    EXPECT_EQ(beep_count(), 0);
    // Added raw: no touch marks and nothing to undo.
    EXPECT_FALSE(last_line(current_buffer)->flags & LINE_TOUCHED);
    EXPECT_EQ(current_buffer->undo_record, nullptr);
    // The line-number memo followed the appended lines.
    EXPECT_EQ(line_number_of(current_buffer, current_buffer->header), 8);
    EXPECT_EQ(line_number_of(current_buffer, last_line(current_buffer)), 7);
}

// On the only line, C-n appends one empty line and lands at offset 0 whatever the column.
TEST(NextLineAtEnd, OnLastLineAddsOne) {
    start_editor("abc");
    press("C-f C-n");
    EXPECT_EQ(buffer_text(), "abc\n");
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(dot_offset(), 0);
}

TEST(NextLineAtEnd, EmptyBufferGetsTwoLines) {
    start_editor();
    press("C-n");
    EXPECT_EQ(buffer_text(), "\n");
    EXPECT_EQ(dot_line_number(), 2);
}

TEST(NextLineAtEnd, ReadOnlyBufferBeepsOnceAndStays) {
    start_editor("abc\ndef");
    current_buffer->flags |= BUF_READONLY;
    press("C-n C-f C-n");
    EXPECT_EQ(buffer_text(), "abc\ndef");
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(dot_offset(), 1);
    EXPECT_EQ(beep_count(), 1);  // the command beeps but succeeds
}

// With the buffer-list map as its first mode, the same refusal makes no beep.
TEST(NextLineAtEnd, BufferListIsSilent) {
    start_editor("abc");
    current_buffer->flags |= BUF_READONLY;
    current_buffer->modes[0] = &map_names[MAP_BLIST];
    press("C-n");
    EXPECT_EQ(buffer_text(), "abc");
    EXPECT_EQ(beep_count(), 0);
}

std::string numbered_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        if (i > 1) text += '\n';
        text += "line " + std::to_string(i);
    }
    return text;
}

// Drops trailing blanks. For an all-blank row, find_last_not_of gives npos and npos + 1 wraps to
// 0, so the result is empty.
std::string row_text(int row) {
    std::string s = screen_row(row);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST(Scroll, PageIsWindowRowsLessTwo) {
    start_editor(numbered_lines(100).c_str());
    const int page = current_window->rows - 2;
    press("C-v");
    EXPECT_EQ(line_number_of(current_buffer, current_window->top_line), 1 + page);
    EXPECT_EQ(row_text(0), "line " + std::to_string(1 + page));
    // Dot scrolled out of view, so it moved to the new first line.
    EXPECT_EQ(dot_line_number(), 1 + page);
    EXPECT_EQ(dot_offset(), 0);
    press("ESC v");
    EXPECT_EQ(row_text(0), "line 1");
    EXPECT_EQ(dot_line_number(), 1 + page);  // still in view: stays
    EXPECT_EQ(beep_count(), 0);
}

TEST(Scroll, ArgumentCountsLinesAndNegativeReverses) {
    start_editor(numbered_lines(100).c_str());
    press("C-n C-n C-f C-u 2 C-v");
    EXPECT_EQ(line_number_of(current_buffer, current_window->top_line), 3);
    EXPECT_EQ(dot_line_number(), 3);  // dot was on line 3, still the first row
    EXPECT_EQ(dot_offset(), 1);
    press("ESC - C-v");
    EXPECT_EQ(line_number_of(current_buffer, current_window->top_line), 2);
}

// At either end, scrolling only prints a message: no beep, and the top line stays put.
TEST(Scroll, MessagesAtTheEndsAreInformational) {
    start_editor("one\ntwo");
    press("ESC v");
    EXPECT_EQ(echo_line(), "Begining of buffer.");
    press("C-u 5 C-v");  // stops on the last line, never the header
    EXPECT_EQ(line_number_of(current_buffer, current_window->top_line), 2);
    press("C-v");
    EXPECT_EQ(echo_line(), "End of buffer.");
    EXPECT_EQ(line_number_of(current_buffer, current_window->top_line), 2);
    EXPECT_EQ(beep_count(), 0);
}

// Called directly, a count of 1 without a universal argument scrolls one line. With ARG_UNIVERSAL
// the given 4 is used, so the top goes to 2, then 6, then back to 5.
TEST(Scroll, OneLineUp) {
    start_editor(numbered_lines(50).c_str());
    EXPECT_EQ(scroll_one_line_up(0, 1), STATUS_TRUE);
    EXPECT_EQ(line_number_of(current_buffer, current_window->top_line), 2);
    EXPECT_EQ(scroll_one_line_up(ARG_UNIVERSAL, 4), STATUS_TRUE);
    EXPECT_EQ(line_number_of(current_buffer, current_window->top_line), 6);
    EXPECT_EQ(scroll_one_line_down(0, 1), STATUS_TRUE);
    EXPECT_EQ(line_number_of(current_buffer, current_window->top_line), 5);
}

// With a single window there is nothing to scroll, so the command prints a message and beeps once.
TEST(Scroll, OtherWindowNeedsTwoWindows) {
    start_editor(numbered_lines(60).c_str());
    press("ESC C-v");
    EXPECT_EQ(echo_line(), "No other window");
    EXPECT_EQ(beep_count(), 1);
}

// After C-x 2, ESC C-v scrolls the other window by its own rows less two. The selected window, its
// buffer and its top line are left alone.
TEST(Scroll, OtherWindowScrollsTheNextOne) {
    start_editor(numbered_lines(60).c_str());
    press("C-x 2");
    ASSERT_NE(window_list->next, nullptr);
    Window* home = current_window;
    // Takes the next window, or the list head when the current one is last.
    Window* other = home->next != nullptr ? home->next : window_list;
    press("ESC C-v");
    EXPECT_EQ(current_window, home);
    EXPECT_EQ(current_buffer, home->buffer);
    EXPECT_EQ(line_number_of(current_buffer, home->top_line), 1);
    EXPECT_EQ(line_number_of(current_buffer, other->top_line), 1 + other->rows - 2);
}

// goto-line with an argument: > 0 from the top, <= 0 back from the last line.
struct GotoCase {
    const char* name;
    // The argument passed to goto_line, held in 16 bits.
    int16_t number;
    int line;
};

void PrintTo(const GotoCase& c, std::ostream* os) {
    *os << c.name;
}

class GotoLineArgument : public testing::TestWithParam<GotoCase> {};

TEST_P(GotoLineArgument, Jumps) {
    start_editor("one\ntwo\nthree\nfour\nfive");
    press("C-n C-f");
    EXPECT_EQ(goto_line(ARG_UNIVERSAL, GetParam().number), STATUS_TRUE);
    EXPECT_EQ(dot_line_number(), GetParam().line);
    EXPECT_EQ(dot_offset(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motion, GotoLineArgument,
                         testing::Values(GotoCase{"Third", 3, 3}, GotoCase{"First", 1, 1},
                                         GotoCase{"ZeroIsLast", 0, 5}, GotoCase{"MinusOne", -1, 4},
                                         GotoCase{"BeyondEnd", 99, 5}, GotoCase{"FarBack", -99, 1}),
                         CaseName());

struct GotoReplyCase {
    const char* name;
    const char* reply;
    int line;
};

void PrintTo(const GotoReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class GotoLineReply : public testing::TestWithParam<GotoReplyCase> {};

// The reply is typed as text. Leading blanks and a sign are allowed, and parsing stops at the
// first non-digit. A reply with no digits reads as 0, the last line.
TEST_P(GotoLineReply, ParsesTypedNumber) {
    start_editor("one\ntwo\nthree\nfour\nfive");
    type_command("goto-line");
    type_text(GetParam().reply);
    type_keys("RET");
    EXPECT_EQ(dot_line_number(), GetParam().line);
    EXPECT_EQ(beep_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motion, GotoLineReply,
                         testing::Values(GotoReplyCase{"Plain", "3", 3},
                                         GotoReplyCase{"LeadingBlanksAndSign", " \t+2", 2},
                                         GotoReplyCase{"Negative", "-1", 4},
                                         // 65537 would be line 1 if cut to 16 bits.
                                         GotoReplyCase{"WiderThan16Bits", "65537", 5},
                                         GotoReplyCase{"NoDigitsIsZero", "abc", 5},
                                         GotoReplyCase{"TrailingTextIgnored", "2x", 2}),
                         CaseName());

TEST(Motion, GotoLineEmptyReplyFails) {
    start_editor("one\ntwo\nthree");
    press("C-n");
    type_command("goto-line");
    type_keys("RET");
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(beep_count(), 1);
}

// With no lines, goto_line still succeeds and leaves dot on the header.
TEST(Motion, GotoLineInEmptyBufferStaysOnHeader) {
    start_editor();
    EXPECT_EQ(goto_line(ARG_UNIVERSAL, 3), STATUS_TRUE);
    EXPECT_EQ(current_window->dot_line, current_buffer->header);
}

// With ARG_INTERNAL, failed motion leaves the echo line alone. Moving back from 0 fails at once,
// and moving forward 5 covers the two bytes there are, fails, and leaves dot at 2.
TEST(Motion, InternalCallsStaySilent) {
    start_editor("ab");
    const std::string before = echo_line();
    EXPECT_EQ(backward_char(ARG_INTERNAL, 1), STATUS_FALSE);
    EXPECT_EQ(forward_char(ARG_INTERNAL, 5), STATUS_FALSE);
    EXPECT_EQ(dot_offset(), 2);
    EXPECT_EQ(echo_line(), before);
}

}  // namespace
