// Query replace through typed keys (ESC %): every answer key, the case of
// the replacement with and without an argument, the closing count, and the
// keys that must not replace anything.
#include <gtest/gtest.h>

#include <string>

#include "core/command/dispatch.h"
#include "core/edit/search.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/mem_term.h"
#include "tests/support/key_cases.h"

namespace {

struct ReplaceCase {
    const char* name;
    const char* text;
    const char* keys;
    const char* result;
    int line;  // dot afterwards
    int offset;
    const char* echo;
    int beeps;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplaceTable : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTable, LeavesTextDotAndCount) {
    const ReplaceCase& c = GetParam();
    start_editor(c.text);
    press(c.keys);
    EXPECT_EQ(buffer_text(), c.result);
    EXPECT_EQ(dot_line_number(), c.line);
    EXPECT_EQ(dot_offset(), c.offset);
    EXPECT_EQ(echo_line(), c.echo);
    EXPECT_EQ(beep_count(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    QueryReplace, ReplaceTable,
    testing::Values(
        // Without an argument the replacement follows the match's case:
        // capitalised after one upper-case letter, all upper after two.
        ReplaceCase{"FollowsCase", "Foo foo FOO", "ESC % f o o RET b a r RET SPC SPC SPC",
                    "Bar bar BAR", 1, 11, "(3 replacements done)", 0},
        ReplaceCase{"LowerFirstLetterIsPlain", "fOO", "ESC % f o o RET b a r RET y", "bar", 1, 3,
                    "(1 replacement done)", 0},
        ReplaceCase{"ArgumentKeepsTypedCase", "Foo foo FOO",
                    "C-u ESC % f o o RET b a r RET SPC SPC SPC", "bar bar bar", 1, 11,
                    "(3 replacements done)", 0},
        ReplaceCase{"ArgumentKeepsUpperReplacement", "Foo", "ESC 1 ESC % f o o RET B a R RET Y",
                    "BaR", 1, 3, "(1 replacement done)", 0},
        ReplaceCase{"LongerReplacement", "a.b", "ESC % . RET - - - RET SPC", "a---b", 1, 4,
                    "(1 replacement done)", 0},
        ReplaceCase{"EmptyReplacementDeletes", "a foo b foo", "ESC % f o o RET RET y y", "a  b ", 1,
                    5, "(2 replacements done)", 0},
        ReplaceCase{"BangReplacesTheRest", "foo foo foo foo", "ESC % f o o RET b a r RET n !",
                    "foo bar bar bar", 1, 15, "(3 replacements done)", 0},
        ReplaceCase{"PeriodReplacesAndEnds", "foo foo", "ESC % f o o RET b a r RET .", "bar foo", 1,
                    3, "(1 replacement done)", 0},
        ReplaceCase{"SkipKeys", "foo foo foo foo foo", "ESC % f o o RET x RET n N DEL C-h y",
                    "foo foo foo foo x", 1, 17, "(1 replacement done)", 0},
        ReplaceCase{"EscEndsAtFirstMatch", "foo bar", "ESC % f o o RET x RET ESC f", "foo bar", 1,
                    7, "(No replacements done)", 0},
        ReplaceCase{"CgEndsAfterReplacing", "foo foo", "ESC % f o o RET b a r RET SPC C-g",
                    "bar foo", 1, 7, "(1 replacement done)", 0},
        ReplaceCase{"NoOccurrence", "xyz", "ESC % f o o RET b a r RET", "xyz", 1, 0,
                    "(No replacements done)", 0},
        ReplaceCase{"LastMatchEndsLoop", "foo", "ESC % f o o RET b a r RET SPC", "bar", 1, 3,
                    "(1 replacement done)", 0},
        ReplaceCase{"ReplacementNotSearchedAgain", "aa", "ESC % a RET a a RET !", "aaaa", 1, 4,
                    "(2 replacements done)", 0},
        ReplaceCase{"MatchAcrossLineEnd", "ab\ncd", "ESC % b C-q C-j c RET X RET SPC", "aXd", 1, 2,
                    "(1 replacement done)", 0},
        ReplaceCase{"ReplacementWithLineEnd", "a-b", "ESC % - RET C-q C-j RET SPC", "a\nb", 2, 0,
                    "(1 replacement done)", 0},
        ReplaceCase{"StartsAtDot", "foo foo", "C-f ESC % f o o RET b a r RET !", "foo bar", 1, 7,
                    "(1 replacement done)", 0},
        ReplaceCase{"DefaultPattern", "foo foo foo", "ESC s f o o RET ESC % RET b a r RET !",
                    "foo bar bar", 1, 11, "(2 replacements done)", 0},
        ReplaceCase{"EmptyPatternWithoutDefault", "foo", "ESC % RET", "foo", 1, 0,
                    "Query replace:", 1},
        ReplaceCase{"AbortedReplacementQuestion", "foo", "ESC % f o o RET C-g", "foo", 1, 0, "Quit",
                    1},
        ReplaceCase{"RefusedWhileDefiningMacro", "foo", "C-x ( ESC %", "foo", 1, 0,
                    "Can't query replace in macro", 1}),
    CaseName());

TEST(QueryReplace, OtherKeysShowHelpAndKeepTheMatch) {
    for (const char* key : {"x", "0200", "C-a", "Page-Up", "NUL"}) {
        SCOPED_TRACE(key);
        start_editor("foo foo");
        type_keys(std::string("ESC % f o o RET b a r RET ") + key);
        EXPECT_EQ(echo_when_keys_ran_out(),
                  "<SP> replace, [.] rep-end, <DEL> don't, [!] repl rest <ESC> quit");
        // The keys ran out: the editor's C-g ended the command.
        EXPECT_EQ(buffer_text(), "foo foo");
        EXPECT_EQ(echo_line(), "(No replacements done)");
    }
}

TEST(QueryReplace, AsksWithPatternAndReplacement) {
    start_editor("foo foo");
    type_keys("ESC % f o o RET b a r RET");
    EXPECT_EQ(echo_when_keys_ran_out(), "Query replacing foo with bar:");
    start_editor("foo foo");
    type_keys("ESC s f o o RET ESC %");
    EXPECT_EQ(echo_when_keys_ran_out(), "Query replace: (default foo)");
}

// The count is 32-bit: more replacements than a 16-bit count holds.
TEST(QueryReplace, CountsBeyondSixteenBits) {
    start_editor(std::string(40000, 'a').c_str());
    press("ESC % a RET b RET !");
    EXPECT_EQ(buffer_text(), std::string(40000, 'b'));
    EXPECT_EQ(echo_line(), "(40000 replacements done)");
}

// A named-command key (a menu choice, a front-end request) is no answer: it
// replaces nothing, ends the command as ESC would, and runs after it.
TEST(QueryReplace, NamedCommandKeyReplacesNothing) {
    start_editor("foo foo\nnext");
    type_keys("ESC % f o o RET b a r RET");
    queue_command_name("end-of-line");
    type_keys("SPC");
    run_until_idle();
    EXPECT_EQ(buffer_text(), "foo foo \nnext");
    EXPECT_EQ(dot_line_number(), 1);
    EXPECT_EQ(dot_offset(), 8);
    EXPECT_EQ(echo_line(), "(No replacements done)");
    EXPECT_EQ(beep_count(), 0);
}

TEST(QueryReplace, NamedCommandKeyAfterReplacementsKeepsThem) {
    start_editor("foo foo foo");
    type_keys("ESC % f o o RET b a r RET y");
    queue_command_name("beginning-of-line");
    run_until_idle();
    EXPECT_EQ(buffer_text(), "bar foo foo");
    EXPECT_EQ(dot_offset(), 0);
    EXPECT_EQ(echo_line(), "(1 replacement done)");
}

TEST(QueryReplace, ReadOnlyBufferFailsAtOnce) {
    start_editor("foo foo");
    current_buffer->flags |= BUF_READONLY;
    press("ESC % f o o RET b a r RET SPC");
    EXPECT_EQ(buffer_text(), "foo foo");
    EXPECT_NE(echo_line(), "(No replacements done)");
    EXPECT_EQ(beep_count(), 2);
}

TEST(QueryReplace, PatternStaysForLaterSearches) {
    start_editor("foo x foo");
    press("ESC % f o o RET b a r RET . ESC x s e a r c h - a g a i n RET");
    // search-again has no direction yet: query-replace sets none.
    EXPECT_EQ(echo_line(), "No last search");
    press("ESC s RET");
    EXPECT_EQ(dot_offset(), 9);
    EXPECT_EQ(std::string(search_pattern), "foo");
}

// An ESC typed by itself (no key came with it) ends the command at once
// with the count: nothing waits for a second key, and the key typed later
// is a command of its own. An ESC with its key already behind it (ESC f
// above) or a key typed with Alt is a META key that runs after the command.
TEST(QueryReplace, LoneEscEndsAtOnce) {
    struct {
        const char* answers;
        const char* echo;
        const char* text;
    } cases[] = {
        {"ESC", "(No replacements done)", "fooz foo foo"},
        {"y ESC", "(1 replacement done)", "bar fooz foo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        start_editor("foo foo foo");
        type_keys(std::string("ESC % f o o RET b a r RET ") + c.answers);
        mem_term::keyboard_type('z', false);
        EXPECT_EQ(buffer_text(), c.text);
        EXPECT_EQ(beep_count(), 0);
        start_editor("foo foo foo");
        type_keys(std::string("ESC % f o o RET b a r RET ") + c.answers);
        EXPECT_EQ(echo_line(), c.echo);
        EXPECT_EQ(beep_count(), 0) << "the ESC waited for another key";
    }
}

TEST(QueryReplace, AltKeyEndsAndRunsAfter) {
    start_editor("foo foo");
    type_keys("ESC % f o o RET b a r RET M-x");
    EXPECT_EQ(echo_when_keys_ran_out(), "M-x");
    EXPECT_EQ(buffer_text(), "foo foo");
}

// Quoted insertion reads a raw key too: a named-command key inserts
// nothing and runs after it.
TEST(QuotedInsert, NamedCommandKeyInsertsNothing) {
    start_editor("abc");
    type_keys("C-q");
    queue_command_name("end-of-line");
    run_until_idle();
    EXPECT_EQ(buffer_text(), "abc");
    EXPECT_EQ(dot_offset(), 3);
}

TEST(QuotedInsert, EscIsStillACharacter) {
    start_editor("");
    press("C-q ESC x");
    EXPECT_EQ(buffer_text(), "\x1bx");
}

}  // namespace
