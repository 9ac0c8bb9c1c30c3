// Word commands through typed keys: motion, case change, kills by words and
// their kill runs, and undo of case changes.
#include <gtest/gtest.h>

#include <string>

#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/key_cases.h"
#include "tests/support/kill_text.h"

namespace {

// Runs undo as a named command, since the word-command tests below type only keys.
void undo() {
    type_command("undo-last-undoable");
}

using WordCase = KeysCase;

class WordTable : public testing::TestWithParam<WordCase> {};

TEST_P(WordTable, GivesExpectedTextAndDot) {
    expect_keys_case(GetParam());
}

// Each row starts the editor on the second string, types the keys in the third, and compares the
// result with the fourth string and the three numbers after it through expect_keys_case. For
// example, in "KillWordLeavesBlank" C-f puts dot after the x, and ESC d then removes "  foo",
// leaving "x bar".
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
    CaseName());

// The kill takes the blanks in front of the word as well as the word: "x  foo bar" with dot at
// column 1 loses "  foo".
TEST(WordKills, KillWordTakesBlanksAndWord) {
    start_editor("x  foo bar");
    press("C-f ESC d");
    EXPECT_EQ(kill_contents(), "  foo");
}

// The first ESC DEL kills "two" and the second kills "one ". The second kill goes in front of the
// first, so the kill buffer reads "one two", as in the text.
TEST(WordKills, TwoBackwardKillsReadInTextOrder) {
    start_editor("one two");
    press("C-e ESC DEL ESC DEL");
    EXPECT_EQ(buffer_text(), "");
    EXPECT_EQ(kill_contents(), "one two");
}

// C-u 3 C-f leaves dot after "ab ", and C-k kills "cd". The following backward kill of "ab " joins
// the same kill run in front of it, giving "ab cd".
TEST(WordKills, BackwardKillGoesInFrontOfKillLine) {
    start_editor("ab cd");
    press("C-u 3 C-f C-k ESC DEL");
    EXPECT_EQ(buffer_text(), "");
    EXPECT_EQ(kill_contents(), "ab cd");
}

// The kills "one" and then " two" are appended in turn, leaving " three" in the buffer.
TEST(WordKills, ForwardKillsAppend) {
    start_editor("one two three");
    press("ESC d ESC d");
    EXPECT_EQ(buffer_text(), " three");
    EXPECT_EQ(kill_contents(), "one two");
}

// The C-f breaks the kill run, so the second ESC d starts a fresh kill holding only "two".
TEST(WordKills, OtherCommandBetweenStartsNewKill) {
    start_editor("one two three");
    press("ESC d C-f ESC d");
    EXPECT_EQ(kill_contents(), "two");
}

TEST(WordKills, BackwardKillReachingStartKeepsEveryCharacter) {
    start_editor("ab");
    press("C-e ESC DEL");
    EXPECT_EQ(buffer_text(), "");
    EXPECT_EQ(kill_contents(), "ab");
}

// Undoing an upcase downcases the span rather than restoring "Bar". A second undo upcases it
// again.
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

// C-t turns "foo" into "ofo" and capitalizing gives "Ofo". The following undo finds nothing
// recorded and leaves that text as it is.
TEST(CaseChange, CapitalizeLeavesNothingToUndo) {
    start_editor("foo");
    press("C-f C-t C-a ESC c");
    undo();
    EXPECT_EQ(echo_line(), "Nothing to Undo.");
    EXPECT_EQ(buffer_text(), "Ofo");
}

TEST(CaseChange, ChangeMarksLineTouched) {
    start_editor("abc\nxyz");
    // The flag is cleared first so that the upcase is what sets it again.
    first_line(current_buffer)->flags &= static_cast<uint8_t>(~LINE_TOUCHED);
    press("ESC u");
    EXPECT_TRUE(first_line(current_buffer)->flags & LINE_TOUCHED);
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);
}

class WordReadOnly : public testing::TestWithParam<const char*> {};

// Moves dot three characters into "one two", then types each word command below on a buffer that
// expect_read_only_refusal treats as read-only.
TEST_P(WordReadOnly, BeepsAndLeavesTextAlone) {
    expect_read_only_refusal("one two", "C-u 3 C-f", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Words, WordReadOnly,
                         testing::Values("ESC u", "ESC l", "ESC c", "ESC d", "ESC DEL"));

}  // namespace
