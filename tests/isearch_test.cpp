// Incremental search through typed keys: the pattern growing and shrinking
// with its history, repeats and turns, failing and C-g, the keys that end
// the search, and a named-command key arriving while it waits.
//
// A search waiting for a key when the test's keys run out would get C-g, so
// most cases end it with C-l, which runs after the search without moving
// dot.
#include <gtest/gtest.h>

#include <string>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/edit/isearch.h"
#include "core/edit/search.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/key_cases.h"

namespace {

// Drives incremental search with key strings and checks where it leaves the editor. Each
// IsearchCase row starts the editor on its text and presses its keys. LeavesDotAndPattern then
// checks that the text is unchanged, that dot, search_pattern and the beep count match the row,
// and that neither in_isearch nor in_prompt is still set. The single TESTs cover what the table
// cannot: the echo-line prompt while the search still waits, the mark and last_search_dir left
// behind, a named-command key queued mid-search, refusal during a macro definition, and the
// pattern length limit.
struct IsearchCase {
    // Printed by PrintTo, so a failing row is known by this alone.
    const char* name;
    const char* text;
    // Key names separated by blanks: C-x for control, ESC before a key for meta, C-q quoting the
    // key after it, RET and LFD as separate keys.
    const char* keys;
    int line;  // dot afterwards
    // Zero-based column of dot on that line. In FoldsCase, case folding lets "two" first match
    // "Two" at 4, and a forward search leaves dot just past the match, at 7.
    int offset;
    const char* pattern;  // search_pattern afterwards
    // Counted from start_editor. A failure beeps once however many characters fail after it
    // (FailingKeepsTypedCharacters: d and e give 1), and a C-g that quits the search beeps too.
    int beeps;
};

// gtest finds this overload by argument-dependent lookup, so failure messages show the row's name
// rather than a byte dump of the struct.
void PrintTo(const IsearchCase& c, std::ostream* os) {
    *os << c.name;
}

class IsearchTable : public testing::TestWithParam<IsearchCase> {};

TEST_P(IsearchTable, LeavesDotAndPattern) {
    const IsearchCase& c = GetParam();
    start_editor(c.text);
    press(c.keys);
    // Searching must never edit the text, even when an ending key such as C-a runs after it.
    EXPECT_EQ(buffer_text(), c.text);
    EXPECT_EQ(dot_line_number(), c.line);
    EXPECT_EQ(dot_offset(), c.offset);
    EXPECT_EQ(std::string(search_pattern), c.pattern);
    EXPECT_EQ(beep_count(), c.beeps);
    // Both flags clear shows that the keys ended the search and any prompt, not merely that the
    // keys ran out.
    EXPECT_FALSE(in_isearch);
    EXPECT_FALSE(in_prompt);
}

// TurnToStartOfMatch traces a turn: in "ab ab ab", C-s a b leaves dot at 2 and the repeat leaves
// it at 5. C-r then moves to the start of that same match, 3, keeping the pattern.
INSTANTIATE_TEST_SUITE_P(
    Isearch, IsearchTable,
    testing::Values(
        IsearchCase{"FoldsCase", "one Two two", "C-s t w o C-l", 1, 7, "two", 0},
        IsearchCase{"ExtendsInPlace", "ab abc", "C-s a b C-l", 1, 2, "ab", 0},
        IsearchCase{"ExtensionMovesOn", "ab abc", "C-s a b c C-l", 1, 6, "abc", 0},
        IsearchCase{"TwoRuboutsLeaveFirstLetter", "zab abc", "C-s a b c C-h C-h C-l", 1, 2, "a", 0},
        IsearchCase{"DelAndDeleteKeyRubOut", "zab abc", "C-s a b c DEL Delete C-l", 1, 2, "a", 0},
        IsearchCase{"RetAddsLineFeed", "ab\ncd", "C-s b RET c C-l", 2, 1, "b\nc", 0},
        IsearchCase{"LfdAndTabAreCharacters", "a\tb\nc", "C-s TAB b LFD C-l", 2, 0, "\tb\n", 0},
        IsearchCase{"QuotedControlCharacter",
                    "a\x01"
                    "b",
                    "C-s C-q C-a b C-l", 1, 3,
                    "\x01"
                    "b",
                    0},
        IsearchCase{"EndOfLastLineNeverMatches", "ab\ncd", "C-s d RET C-l", 2, 2, "d\n", 1},
        IsearchCase{"RepeatFindsNext", "ab ab ab", "C-s a b C-s C-l", 1, 5, "ab", 0},
        IsearchCase{"ControlBracketRepeats", "ab ab ab", "C-s a b C-] C-] C-l", 1, 8, "ab", 0},
        IsearchCase{"RepeatPastLastFails", "ab ab x", "C-s a b C-s C-s C-l", 1, 5, "ab", 1},
        IsearchCase{"RepeatWhileFailingDoesNothing", "ab ab x", "C-s a b C-s C-s C-s C-l", 1, 5,
                    "ab", 1},
        IsearchCase{"RuboutOfRepeat", "ab ab ab", "C-s a b C-s C-s C-h C-l", 1, 5, "ab", 0},
        IsearchCase{"FirstRepeatUsesOldPattern", "ab ab ab", "ESC s a b RET C-a C-s C-s C-l", 1, 2,
                    "ab", 0},
        IsearchCase{"SecondRepeatOfOldPattern", "ab ab ab", "ESC s a b RET C-a C-s C-s C-s C-l", 1,
                    5, "ab", 0},
        IsearchCase{"RepeatWithNoPatternFails", "ab", "C-s C-s C-l", 1, 0, "", 1},
        IsearchCase{"TypingReplacesOldPattern", "ab xy", "ESC s a b RET C-a C-s x C-l", 1, 4, "x",
                    0},
        IsearchCase{"BackwardSearch", "ab ab", "C-e C-r a b C-l", 1, 3, "ab", 0},
        IsearchCase{"BackwardExtendsInPlace", "abx ab", "C-e C-r a b x C-l", 1, 0, "abx", 0},
        IsearchCase{"BackwardRepeat", "ab ab ab", "C-e C-r a b C-r C-l", 1, 3, "ab", 0},
        IsearchCase{"TurnToStartOfMatch", "ab ab ab", "C-s a b C-s C-r C-l", 1, 3, "ab", 0},
        // The turn and its search are two steps: the second rubout takes
        // back the turn together with the repeat before it.
        IsearchCase{"RuboutOfTurnedSearch", "ab ab ab", "C-s a b C-s C-r C-h C-l", 1, 5, "ab", 0},
        IsearchCase{"RuboutOfTurnAndStepBefore", "ab ab ab", "C-s a b C-s C-r C-h C-h C-l", 1, 2,
                    "ab", 0},
        IsearchCase{"TurnBackForward", "ab ab ab", "C-e C-r a b C-s C-l", 1, 8, "ab", 0},
        IsearchCase{"FailingKeepsTypedCharacters", "abc abd", "C-s a b c d e C-l", 1, 3, "abcde",
                    1},
        IsearchCase{"RuboutOfFailedCharacter", "abc abd", "C-s a b c e C-h d C-l", 1, 3, "abcd", 2},
        IsearchCase{"RuboutWhileFailingSucceedsAgain", "abc abd", "C-s a b x C-h d C-l", 1, 7,
                    "abd", 1},
        IsearchCase{"CgWhileFailingDropsFailedPart", "abc abd", "C-s a b c d e C-g C-l", 1, 3,
                    "abc", 1},
        IsearchCase{"SecondCgReturnsToStart", "x abc abd", "C-f C-s a b c d C-g C-g", 1, 1, "", 2},
        IsearchCase{"CgRestoresOldPattern", "xy abc", "ESC s x y RET C-s a b C-g", 1, 2, "xy", 1},
        IsearchCase{"RuboutToNothing", "ab", "C-s a C-h C-h C-s C-l", 1, 0, "", 1},
        // Control keys and function keys end the search and run.
        IsearchCase{"ControlKeyEndsAndRuns", "foo\nbar foo", "C-s b a r C-a", 2, 0, "bar", 0},
        IsearchCase{"FunctionKeyEndsAndRuns", "foo bar\nx", "C-s b a r Down-Arrow", 2, 1, "bar", 0},
        IsearchCase{"ShiftedFunctionKeyIsNoCharacter", "bar$", "C-s b a r FC1", 1, 3, "bar", 1},
        IsearchCase{"NulEndsAndSetsMark", "ab", "C-s b NUL", 1, 2, "b", 0},
        IsearchCase{"QuotedNulIsRefused", "ab", "C-s a C-q NUL C-l", 1, 1, "a", 1}),
    CaseName());

// Each step restarts the editor so the prompt reflects only its own keys. "C-e C-r b RET" fails
// because the one-line text has no line feed after any b, and the RET in the pattern shows as ^J.
TEST(Isearch, PromptShowsWordAndPattern) {
    start_editor("abc abd");
    type_keys("C-s");
    EXPECT_EQ(echo_when_keys_ran_out(), "I-search:");
    start_editor("abc abd");
    type_keys("C-s a b");
    EXPECT_EQ(echo_when_keys_ran_out(), "I-search: ab");
    start_editor("abc abd");
    type_keys("C-e C-r b RET");
    EXPECT_EQ(echo_when_keys_ran_out(), "Failing I-search backward: b^J");
    start_editor("abc abd");
    type_keys("C-s a b c d");
    EXPECT_EQ(echo_when_keys_ran_out(), "Failing I-search: abcd");
    start_editor("abc abd");
    type_keys("C-s a b c d C-g");
    EXPECT_EQ(echo_when_keys_ran_out(), "I-search: abc");
}

// The second C-g puts dot back where C-s began, offset 1 after C-f, yet the forward direction is
// still kept.
TEST(Isearch, SecondCgQuitsAtStart) {
    start_editor("x abc abd");
    press("C-f C-s a b c d C-g C-g");
    EXPECT_EQ(echo_line(), "Quit");
    EXPECT_EQ(dot_offset(), 1);
    EXPECT_EQ(last_search_dir, SEARCH_DIR_FORWARD);
}

TEST(Isearch, ControlKeySetsMarkAtStart) {
    start_editor("foo\nbar foo");
    press("C-f C-s b a r C-e");
    EXPECT_EQ(echo_line(), "Mark set.");
    EXPECT_EQ(mark_line_number(), 1);
    EXPECT_EQ(mark_offset(), 1);
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(dot_offset(), 7);
    // Ending with a control key leaves no direction for search-again.
    EXPECT_EQ(last_search_dir, SEARCH_DIR_NONE);
}

// ESC x ends the search with the mark at the search's start, 1:0. what-line then reports from dot
// at 2:3, with its column counted from 1. Unlike C-e, the forward direction is kept.
TEST(Isearch, EscThenXEndsAndRunsMx) {
    start_editor("foo\nbar foo");
    press("C-s b a r ESC x w h a t - l i n e RET");
    EXPECT_EQ(echo_line(), "Line 2 Col 4 (63%)");
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(dot_offset(), 3);
    EXPECT_EQ(mark_line_number(), 1);
    EXPECT_EQ(mark_offset(), 0);
    EXPECT_EQ(last_search_dir, SEARCH_DIR_FORWARD);
    EXPECT_EQ(beep_count(), 0);
}

// ESC ends this search as well, so C-r's backward direction survives for the later search-again.
TEST(Isearch, SearchAgainAfterEscUsesDirection) {
    start_editor("ab ab ab");
    press("C-e C-r a b ESC f ESC x s e a r c h - a g a i n RET");
    // ESC f moved to the end; search-again goes backward from there.
    EXPECT_EQ(dot_offset(), 6);
}

TEST(Isearch, NamedCommandKeyEndsSearchAndRunsAfter) {
    start_editor("foo\nbar foo");
    type_keys("C-s b a r");
    queue_command_name("end-of-line");
    type_keys("x");
    run_until_idle();
    // The key's name was not typed into the pattern, and the command ran
    // once the search had ended; the key after it was typed as usual.
    EXPECT_EQ(std::string(search_pattern), "bar");
    EXPECT_EQ(buffer_text(), "foo\nbar foox");
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(dot_offset(), 8);
    EXPECT_EQ(mark_line_number(), 1);
    EXPECT_EQ(mark_offset(), 0);
    EXPECT_EQ(last_search_dir, SEARCH_DIR_FORWARD);
    EXPECT_FALSE(in_isearch);
}

// A named command arriving in the quoted slot is not taken as a pattern character, so the pattern
// stays "bar".
TEST(Isearch, NamedCommandKeyAfterQuoteIsNoCharacter) {
    start_editor("foo\nbar foo");
    type_keys("C-s b a r C-q");
    queue_command_name("end-of-line");
    run_until_idle();
    EXPECT_EQ(std::string(search_pattern), "bar");
    EXPECT_EQ(dot_offset(), 7);
}

// C-s while C-x ( is recording a macro is refused with one beep.
TEST(Isearch, RefusedWhileDefiningMacro) {
    start_editor("abc");
    press("C-x ( C-s");
    EXPECT_EQ(echo_line(), "Can't isearch in macro");
    EXPECT_EQ(beep_count(), 1);
}

// The pattern holds at most 79 characters. The 80th ends the search with a beep, leaving dot after
// the 79th matched a, at 79.
TEST(Isearch, EightiethCharacterEndsSearch) {
    start_editor(std::string(100, 'a').c_str());
    std::string keys = "C-s";
    for (int i = 0; i < 80; ++i) keys += " a";
    press(keys);
    EXPECT_EQ(echo_line(), "Pattern too long");
    EXPECT_EQ(std::string(search_pattern), std::string(79, 'a'));
    EXPECT_EQ(dot_offset(), 79);
    EXPECT_EQ(beep_count(), 1);
    EXPECT_FALSE(in_isearch);
}

// The first C-h takes back the b match, moving dot from 2 to 1, where C-s began. Further rubouts
// past the start neither beep nor move dot.
TEST(Isearch, UndoBeyondStartKeepsPosition) {
    start_editor("ab ab");
    press("C-f C-s b C-h C-h C-h C-h C-l");
    EXPECT_EQ(dot_offset(), 1);
    EXPECT_EQ(beep_count(), 0);
}

}  // namespace
