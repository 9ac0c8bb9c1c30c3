// Word commands through typed keys: motion, case change, kills by words and
// their kill runs, and undo of case changes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/text/kill_buffer.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

namespace {

// Types the keys and runs them at once, so the records can be read directly.
void press(const std::string& notation) {
    type_keys(notation);
    run_until_idle();
}

std::string killed() {
    run_until_idle();
    if (kill_length() == 0) return "";
    return std::string(reinterpret_cast<const char*>(kill_text()), kill_length());
}

void undo() { type_command("undo-last-undoable"); }

struct WordCase {
    const char* name;
    const char* text;
    const char* keys;
    const char* result;
    int line;
    int offset;
    int beeps;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class WordTable : public testing::TestWithParam<WordCase> {};

TEST_P(WordTable, GivesExpectedTextAndDot) {
    const WordCase& c = GetParam();
    start_editor(c.text);
    press(c.keys);
    EXPECT_EQ(buffer_text(), c.result);
    EXPECT_EQ(dot_line_number(), c.line);
    EXPECT_EQ(dot_offset(), c.offset);
    EXPECT_EQ(beep_count(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Words, WordTable,
    testing::Values(
        WordCase{"ForwardFromInsideWord", "foo bar", "C-f ESC f", "foo bar", 1, 4, 0},
        WordCase{"ForwardOverPunctuation", "foo, -bar", "ESC f", "foo, -bar", 1, 6, 0},
        WordCase{"ForwardToNextLine", "foo\nbar", "ESC f", "foo\nbar", 2, 0, 0},
        WordCase{"ForwardStopsAtEnd", "foo bar", "C-u 5 ESC f", "foo bar", 1, 7, 0},
        WordCase{"ForwardWordCharsIncludeQuote", "don't go", "ESC f", "don't go", 1, 6, 0},
        WordCase{"BackwardFromMiddle", "foo barbaz", "C-e C-b C-b ESC b", "foo barbaz", 1, 4, 0},
        WordCase{"BackwardFromWordStart", "foo bar", "C-u 4 C-f ESC b", "foo bar", 1, 0, 0},
        WordCase{"BackwardAcrossLines", "foo\n  bar", "C-n C-f C-f ESC b", "foo\n  bar", 1, 0, 0},
        WordCase{"BackwardAtStartFails", "foo", "ESC b", "foo", 1, 0, 1},
        WordCase{"NegativeForwardGoesBack", "foo bar", "C-e ESC - ESC f", "foo bar", 1, 4, 0},
        WordCase{"UpcaseWord", "foo bar", "ESC u", "FOO bar", 1, 3, 0},
        WordCase{"UpcaseKeepsEightBitLetters", "a\x82z b", "ESC u", "A\x82Z b", 1, 3, 0},
        WordCase{"UpcaseAtEndIsFine", "foo", "C-e ESC u", "foo", 1, 3, 0},
        WordCase{"DowncaseTwoWords", "FOO BAR BAZ", "C-u 2 ESC l", "foo bar BAZ", 1, 7, 0},
        WordCase{"CapitalizeUpperWord", "hELLO there", "ESC c", "Hello there", 1, 5, 0},
        WordCase{"CapitalizeDigitFirst", "3AB x", "ESC c", "3ab x", 1, 3, 0},
        WordCase{"CapitalizeAfterBlanks", "  mIxEd", "ESC c", "  Mixed", 1, 7, 0},
        WordCase{"KillWordLeavesBlank", "x  foo bar", "C-f ESC d", "x bar", 1, 1, 0},
        WordCase{"KillWordToEnd", "foo", "ESC d", "", 1, 0, 0},
        WordCase{"KillWordAcrossLineEnd", "ab\n cd ef", "C-e ESC d", "ab ef", 1, 2, 0},
        WordCase{"KillWordNegativeFails", "foo", "ESC - ESC d", "foo", 1, 0, 1},
        WordCase{"BackwardKillWord", "foo bar", "C-e ESC DEL", "foo ", 1, 4, 0},
        WordCase{"BackwardKillWordMidWord", "foo barbaz", "C-e C-b C-b ESC DEL", "foo az", 1, 4, 0},
        WordCase{"BackwardKillWordAtStart", "foo", "ESC DEL", "foo", 1, 0, 0},
        WordCase{"BackwardKillWordStopsAtBlank", "  foo", "C-e ESC DEL", "  ", 1, 2, 0},
        WordCase{"BackwardKillWordToStart", "foo  ", "C-e ESC DEL", "", 1, 0, 0}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

TEST(WordKills, KillWordTakesBlanksAndWord) {
    start_editor("x  foo bar");
    press("C-f ESC d");
    EXPECT_EQ(killed(), "  foo");
}

TEST(WordKills, TwoBackwardKillsReadInTextOrder) {
    start_editor("one two");
    press("C-e ESC DEL ESC DEL");
    EXPECT_EQ(buffer_text(), "");
    EXPECT_EQ(killed(), "one two");
}

TEST(WordKills, BackwardKillGoesInFrontOfKillLine) {
    start_editor("ab cd");
    press("C-u 3 C-f C-k ESC DEL");
    EXPECT_EQ(buffer_text(), "");
    EXPECT_EQ(killed(), "ab cd");
}

TEST(WordKills, ForwardKillsAppend) {
    start_editor("one two three");
    press("ESC d ESC d");
    EXPECT_EQ(buffer_text(), " three");
    EXPECT_EQ(killed(), "one two");
}

TEST(WordKills, OtherCommandBetweenStartsNewKill) {
    start_editor("one two three");
    press("ESC d C-f ESC d");
    EXPECT_EQ(killed(), "two");
}

TEST(WordKills, BackwardKillReachingStartKeepsEveryCharacter) {
    start_editor("ab");
    press("C-e ESC DEL");
    EXPECT_EQ(buffer_text(), "");
    EXPECT_EQ(killed(), "ab");
}

TEST(CaseChange, UndoOfUpcaseAlternates) {
    start_editor("foo Bar baz");
    press("C-u 2 ESC u C-e");
    ASSERT_EQ(buffer_text(), "FOO BAR baz");
    undo();
    EXPECT_EQ(buffer_text(), "foo bar baz");  // all lower case, not as before
    undo();
    EXPECT_EQ(buffer_text(), "FOO BAR baz");
}

TEST(CaseChange, UndoOfDowncaseUpcases) {
    start_editor("x ABC def");
    press("C-f ESC l");
    undo();
    EXPECT_EQ(buffer_text(), "x ABC def");
}

TEST(CaseChange, CapitalizeLeavesNothingToUndo) {
    start_editor("foo");
    press("C-f C-t C-a ESC c");
    undo();
    EXPECT_EQ(echo_line(), "Nothing to Undo.");
    EXPECT_EQ(buffer_text(), "Ofo");
}

TEST(CaseChange, ChangeMarksLineTouched) {
    start_editor("abc\nxyz");
    first_line(current_buffer)->flags &= static_cast<uint8_t>(~LINE_TOUCHED);
    press("ESC u");
    EXPECT_TRUE(first_line(current_buffer)->flags & LINE_TOUCHED);
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);
}

class WordReadOnly : public testing::TestWithParam<const char*> {};

TEST_P(WordReadOnly, BeepsAndLeavesTextAlone) {
    start_editor("one two");
    press("C-u 3 C-f");
    current_buffer->flags |= BUF_READONLY;
    press(GetParam());
    EXPECT_EQ(buffer_text(), "one two");
    EXPECT_EQ(beep_count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Words, WordReadOnly,
                         testing::Values("ESC u", "ESC l", "ESC c", "ESC d", "ESC DEL"));

}  // namespace
