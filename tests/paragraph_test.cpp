// Paragraphs: motion, fill-paragraph, kill-paragraph, set-fill-column and
// the auto-fill space key, through typed keys.
#include <gtest/gtest.h>

#include <string>

#include "core/edit/paragraph.h"
#include "core/text/sanity_check.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/key_cases.h"
#include "tests/support/kill_text.h"

namespace {

// "ESC 2 0 C-x f": the fill column set by a typed argument.
std::string fill_keys(int column) {
    std::string keys = "ESC";
    // Each decimal character becomes its own key after ESC, so 20 gives "ESC 2 0 C-x f" and a
    // negative column such as -5 gives "ESC - 5 C-x f".
    for (char digit : std::to_string(column)) keys += std::string(" ") + digit;
    return keys + " C-x f";
}

using ParagraphCase = KeysCase;

// Each case is run by expect_keys_case from the test support code, and in every case below the
// expected text equals the starting text, since motion must not change the buffer.
class ParagraphMotion : public testing::TestWithParam<ParagraphCase> {};

TEST_P(ParagraphMotion, EndsWhereExpected) {
    expect_keys_case(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Paragraphs, ParagraphMotion,
    testing::Values(
        ParagraphCase{"ForwardStopsAtEmptyLine", "aa\nbb\n\ncc", "ESC ]", "aa\nbb\n\ncc", 3, 0, 0},
        ParagraphCase{"ForwardStopsAtIndentedLine", "aa\nbb\n  cc", "ESC ]", "aa\nbb\n  cc", 3, 0,
                      0},
        ParagraphCase{"ForwardStopsAtTabbedLine", "aa\n\tbb", "C-f ESC ]", "aa\n\tbb", 2, 0, 0},
        ParagraphCase{"ForwardFromEmptyLineSkipsNextParagraph", "aa\n\nbb\ncc\n\ndd", "C-n ESC ]",
                      "aa\n\nbb\ncc\n\ndd", 5, 0, 0},
        ParagraphCase{"ForwardAtEndGoesToEndOfLastLine", "aa\nbb", "ESC ]", "aa\nbb", 2, 2, 0},
        ParagraphCase{"ForwardTwice", "a\n\nb\n\nc", "C-u 2 ESC ]", "a\n\nb\n\nc", 4, 0, 0},
        ParagraphCase{"BackwardToFirstLine", "aa\nbb\ncc", "ESC > ESC [", "aa\nbb\ncc", 1, 0, 0},
        ParagraphCase{"BackwardFromStartToPrevious", "aa\n\nbb", "ESC > C-a ESC [", "aa\n\nbb", 1,
                      0, 0},
        ParagraphCase{"BackwardStopsAtIndentedLine", "aa\n  bb\ncc", "ESC > ESC [", "aa\n  bb\ncc",
                      2, 0, 0},
        ParagraphCase{"NegativeForwardGoesBack", "aa\n\nbb\ncc", "ESC > ESC - ESC ]",
                      "aa\n\nbb\ncc", 3, 0, 0},
        ParagraphCase{"ControlEndAndHome", "aa\nbb\n\ncc", "Control-End Control-End Control-Home",
                      "aa\nbb\n\ncc", 4, 0, 0}));

// One fill-paragraph case: the starting buffer, the keys pressed after the fill column is set,
// that column, the expected buffer and the expected dot line (counted from 1) and offset within
// it.
struct FillCase {
    const char* name;
    const char* text;
    const char* keys;  // after the fill column is set
    int fill;
    const char* result;
    int line;
    int offset;
};

// gtest prints the parameter through this overload, so a failure names the case rather than
// dumping the struct's bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class FillTable : public testing::TestWithParam<FillCase> {};

TEST_P(FillTable, RefillsTheParagraph) {
    const FillCase& c = GetParam();
    start_editor(c.text);
    // A blank joins the two key strings because press takes blank-separated key names.
    press(fill_keys(c.fill) + " " + c.keys);
    EXPECT_EQ(buffer_text(), c.result);
    EXPECT_EQ(dot_line_number(), c.line);
    EXPECT_EQ(dot_offset(), c.offset);
    // A fill that succeeds must not beep.
    EXPECT_EQ(beep_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fill, FillTable,
    testing::Values(FillCase{"ThreeLinesIntoTwentyColumns",
                             "aaa bbb ccc\nddd eee fff\nggg hhh iii jjj", "ESC q", 20,
                             "aaa bbb ccc ddd eee\nfff ggg hhh iii jjj\n", 2, 19},
                    FillCase{"NoLineLongerThanTheColumn", "a bb ccc dddd eeeee ffffff ggggggg",
                             "ESC q", 10, "a bb ccc\ndddd eeeee\nffffff\nggggggg\n", 4, 7},
                    FillCase{"PeriodAtLineEndGetsTwoSpaces", "One two.\nThree four.", "ESC q", 70,
                             "One two.  Three four.\n", 1, 21},
                    FillCase{"PeriodAndOneSpaceStays", "One. Two", "ESC q", 70, "One. Two\n", 1, 8},
                    FillCase{"PeriodAndTwoSpacesStay", "Yes!  No?   Maybe", "ESC q", 70,
                             "Yes!  No?  Maybe\n", 1, 16},
                    FillCase{"SentenceSpaceDroppedAtBreak", "aaaa bbbb.\ncccc", "ESC q", 12,
                             "aaaa bbbb.\ncccc\n", 2, 4},
                    FillCase{"BlanksAndTabsCollapse", "aaa \t  bbb\n\tccc", "ESC q", 70,
                             "aaa bbb\n\tccc", 1, 7},
                    FillCase{"IndentedFirstLineKeepsIndent", "    aaa bbb ccc ddd eee", "ESC q", 12,
                             "    aaa bbb\nccc ddd eee\n", 2, 11},
                    FillCase{"LeadingPunctuationStays", "* item one\ntwo", "ESC q", 70,
                             "* item one two\n", 1, 14},
                    FillCase{"OnlyTheParagraphAtDot", "p one\n\nxx yy\nzz\n\nlast",
                             "C-n C-n C-f ESC q", 70, "p one\n\nxx yy zz\n\nlast", 3, 8},
                    FillCase{"EndOfBufferLeavesEmptyLine", "aa\nbb", "ESC q", 70, "aa bb\n", 1, 5},
                    FillCase{"LongFirstWordStaysOnItsLine", "xxxxxxxxxxxxxxxxxxxxxxxxx yy", "ESC q",
                             20, "xxxxxxxxxxxxxxxxxxxxxxxxx\nyy\n", 2, 2},
                    FillCase{"LongWordGoesOnALineOfItsOwn", "a xxxxxxxxxxxxxxxxxxxxxxxxx b",
                             "ESC q", 20, "a\nxxxxxxxxxxxxxxxxxxxxxxxxx\nb\n", 3, 1},
                    FillCase{"NoWordsChangesNothing", "\n\n", "ESC q", 70, "\n\n", 2, 0}));

// The fill keeps a 300-character word whole on its own line and reports "Word too long!" on the
// echo line.
TEST(Fill, AWordOfThreeHundredCharactersSurvivesWhole) {
    const std::string word(300, 'w');
    const std::string text = "start " + word + " end.";
    start_editor(text.c_str());
    press(fill_keys(20) + " ESC q");
    EXPECT_EQ(buffer_text(), "start\n" + word + "\nend.\n");
    EXPECT_EQ(echo_line(), "Word too long!");
}

TEST(Fill, ReadOnlyBufferIsRefused) {
    expect_read_only_refusal("aaa\nbbb", "", "ESC q");
}

// No fill column is set here, so the default column is in effect. Only the kill buffer's contents
// after the fill are checked.
TEST(Fill, AFirstDeletionGoesToTheEmptyKillBufferAndNothingElse) {
    start_editor("aaa\nbbb");
    press("ESC q");
    EXPECT_EQ(buffer_text(), "aaa bbb\n");
    EXPECT_EQ(kill_contents(), "a");
}

TEST(Fill, OtherWindowsKeepValidPositions) {
    start_editor("one two three\nfour five\nsix");
    press("C-x 2 ESC > C-x o C-n ESC q");
    EXPECT_EQ(buffer_text(), "one two three four five six\n");
    // sanity_check writes its reason into why, and the reason is streamed into the failure
    // message.
    char why[128] = "";
    EXPECT_TRUE(sanity_check(why, sizeof why)) << why;
    press("C-x o ESC <");
    EXPECT_EQ(dot_line_number(), 1);
    EXPECT_EQ(beep_count(), 0);
}

// C-u 2 gives the count 2, so two paragraphs and the empty lines after them are killed, and a
// single C-y brings all of it back, so both land in one kill.
TEST(KillParagraph, TwoParagraphsAndTheirEmptyLinesComeBackWithOneYank) {
    start_editor("p1 a\np1 b\n\np2\n\np3");
    type_keys("C-u 2");
    type_command("kill-paragraph");
    EXPECT_EQ(buffer_text(), "p3");
    EXPECT_EQ(kill_contents(), "p1 a\np1 b\n\np2\n\n");
    press("C-y");
    EXPECT_EQ(buffer_text(), "p1 a\np1 b\n\np2\n\np3");
}

TEST(KillParagraph, CountsBelowOneKillNothing) {
    struct Case {
        const char* count;
        int beeps;
    };
    // A count of 0 kills nothing silently, while a negative count such as -1 or -99 kills nothing
    // and beeps once.
    for (const Case& c : {Case{"ESC 0", 0}, Case{"ESC - 1", 1}, Case{"ESC - 9 9", 1}}) {
        start_editor("aa\n\nbb");
        press("C-y");  // nothing to yank: the kill buffer stays as it was
        type_keys(c.count);
        type_command("kill-paragraph");
        EXPECT_EQ(buffer_text(), "aa\n\nbb") << c.count;
        EXPECT_EQ(beep_count(), c.beeps) << c.count;
        EXPECT_EQ(kill_contents(), "") << c.count;
    }
}

// Only "bb" is killed: the empty line before it stays, and the kill holds no newline because the
// buffer ends without one.
TEST(KillParagraph, LastParagraphOfTheBuffer) {
    start_editor("aa\n\nbb");
    press("ESC >");
    type_command("kill-paragraph");
    EXPECT_EQ(buffer_text(), "aa\n\n");
    EXPECT_EQ(kill_contents(), "bb");
    EXPECT_EQ(beep_count(), 0);
}

TEST(KillParagraph, ReadOnlyBufferIsRefused) {
    start_editor("aa\n\nbb");
    // The flag is set directly on the buffer after it is loaded, so only the command meets the
    // read-only state.
    current_buffer->flags |= BUF_READONLY;
    type_command("kill-paragraph");
    EXPECT_EQ(buffer_text(), "aa\n\nbb");
    EXPECT_EQ(beep_count(), 2);
}

TEST(SetFillColumn, FromTheCursorOrTheArgument) {
    start_editor("abc");
    // Without an argument the column comes from the cursor, counted from 1: at the start of "abc"
    // it is 1, and after C-e it is 4.
    press("C-x f");
    EXPECT_EQ(echo_line(), "Fill column set to 1");
    EXPECT_EQ(fill_column, 1);
    press("C-e C-x f");
    EXPECT_EQ(echo_line(), "Fill column set to 4");
    press("ESC 4 0 C-x f");
    EXPECT_EQ(echo_line(), "Fill column set to 40");
    EXPECT_EQ(fill_column, 40);
}

// One auto-fill case: the starting buffer, the keys typed after auto-fill mode is on and the fill
// column is 10, the expected buffer and the expected dot line and offset.
struct WrapCase {
    const char* name;
    const char* text;
    const char* keys;  // typed in auto-fill mode with fill column 10
    const char* result;
    int line;
    int offset;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoFill : public testing::TestWithParam<WrapCase> {};

TEST_P(AutoFill, WrapsTypedText) {
    const WrapCase& c = GetParam();
    start_editor(c.text);
    type_command("auto-fill-mode");
    press(fill_keys(10) + " " + c.keys);
    EXPECT_EQ(buffer_text(), c.result);
    EXPECT_EQ(dot_line_number(), c.line);
    EXPECT_EQ(dot_offset(), c.offset);
    EXPECT_EQ(beep_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Wrap, AutoFill,
    testing::Values(
        WrapCase{"WithinTheColumnJustInserts", "", "a b c SPC d", "abc d", 1, 5},
        WrapCase{"WordCrossingMovesWithSpaceAfter", "aaaa bbbb cccc", "C-e SPC", "aaaa bbbb\ncccc ",
                 2, 5},
        WrapCase{"TypedWordByWord", "", "a a a a SPC b b b b SPC c c c c SPC d",
                 "aaaa bbbb\ncccc d", 2, 6},
        WrapCase{"SingleLongWordBreaksAfterItselfSwallowingSpace", "aaaaaaaaaaaa", "C-e SPC",
                 "aaaaaaaaaaaa\n", 2, 0},
        WrapCase{"LongLineBreaksSeveralTimes", "aa bb cc dd ee ff gg hh ii jj kk", "C-e SPC",
                 "aa bb cc dd\nee ff gg hh\nii jj kk ", 3, 9},
        WrapCase{"TypedInsideKeepsDistanceFromEnd", "aaaa bbbb cccc dd", "C-e C-b C-b C-b SPC",
                 "aaaa bbbb\ncccc  dd", 2, 5},
        WrapCase{"WordCrossingTheColumnMovesDown", "aaaaaaa bbbb", "C-e SPC", "aaaaaaa\nbbbb ", 2,
                 5},
        WrapCase{"DotJustPastTheColumnBreaks", "aaaaaaa bbb", "C-e SPC", "aaaaaaa\nbbb ", 2, 4},
        // Every column is beyond a negative fill column: even an empty line
        // breaks, and the space typed at the break is swallowed.
        WrapCase{"NegativeColumnOnAnEmptyLine", "", "ESC - 5 C-x f SPC", "\n", 2, 0},
        WrapCase{"IndentedLongWordBreaksAtItsIndentAndAfterItself", "   xxxxxxxxxxxxxxx", "C-e SPC",
                 "\nxxxxxxxxxxxxxxx\n", 3, 0},
        WrapCase{"OtherKeysDoNotWrap", "aaaa bbbb cccc", "C-e x", "aaaa bbbb ccccx", 1, 15}));

// The read-only flag is set only after the mode and the column are set through keys, so only the
// SPC meets it.
TEST(AutoFill, ReadOnlyBufferIsRefused) {
    start_editor("aaaa bbbb cccc");
    type_command("auto-fill-mode");
    press(fill_keys(10) + " C-e");
    current_buffer->flags |= BUF_READONLY;
    press("SPC");
    EXPECT_EQ(buffer_text(), "aaaa bbbb cccc");
    EXPECT_EQ(beep_count(), 2);
}

// A megabyte on one line: a space typed at its end breaks it thousands of
// times without growing the stack and without rewriting the rest each time.
TEST(AutoFill, AMegabyteLineBreaksWithoutRecursion) {
    std::string text;
    while (text.size() < 1000000) text += "word ";
    text += "last";
    start_editor(text.c_str());
    type_command("auto-fill-mode");
    // ESC > puts dot after "last", so the space is typed at the very end of the megabyte line.
    press("ESC >");
    press("SPC");
    const std::string result = buffer_text();
    // A line holds what starts at or before the fill column.
    EXPECT_EQ(result.substr(0, 71),
              "word word word word word word word word word word word word word word\nw");
    EXPECT_EQ(result.substr(result.size() - 6), " last ");
    // Every piece fits the fill column and no word was cut or lost.
    size_t words = 0;
    size_t start = 0;
    while (start < result.size()) {
        size_t end = result.find('\n', start);
        if (end == std::string::npos) end = result.size();
        // One column of slack is allowed because the last line ends with the typed space, as "
        // last " shows.
        EXPECT_LE(end - start, size_t(fill_column) + 1) << "line at " << start;
        // A non-blank starts a word when it opens a line or follows a blank; a word cut by a break
        // would be counted twice, so the total shows none was cut.
        for (size_t i = start; i < end; ++i)
            if (result[i] != ' ' && (i == start || result[i - 1] == ' ')) ++words;
        start = end + 1;
        // Stop at the first failure so that a bad result does not print thousands of messages.
        if (testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(words, 200001u);
}

TEST(Fill, AMegabyteLineIsFilled) {
    std::string text;
    while (text.size() < 1000000) text += "word. ";
    start_editor(text.c_str());
    press("ESC q");
    const std::string result = buffer_text();
    // One space after a period inside a line stays one space.
    EXPECT_EQ(result.substr(0, 18), "word. word. word. ");
    size_t start = 0;
    size_t lines = 0;
    while (start < result.size()) {
        size_t end = result.find('\n', start);
        if (end == std::string::npos) end = result.size();
        // Unlike auto-fill above, a filled line may not exceed the fill column at all, and ASSERT
        // ends the test at the first line that does.
        ASSERT_LE(end - start, size_t(fill_column)) << "line " << lines;
        start = end + 1;
        ++lines;
    }
    EXPECT_GT(lines, 10000u);
}

}  // namespace
