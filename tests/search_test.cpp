// Plain search through typed keys (ESC s, ESC r, search-again), and the two
// finders against a character-by-character reference on random texts.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/command/keymap.h"
#include "core/edit/isearch.h"
#include "core/edit/query_replace.h"
#include "core/edit/search.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/key_cases.h"

namespace {

// One row of the search table: the buffer text, the keys pressed, and what must hold afterwards;
// the row's name also becomes the test's name through CaseName().
struct SearchCase {
    const char* name;
    const char* text;
    const char* keys;
    int line;  // dot afterwards
    // Offset within dot's line, counted from 0, so a forward match leaves the match's end here:
    // "one HeLLo" searched for hello matches bytes 4 to 8 and leaves 9.
    int offset;
    int beeps;
    const char* echo;  // the echo line afterwards
};

// Lets gtest print a failing case by its name alone instead of dumping the struct's bytes.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class SearchTable : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchTable, LeavesDotAndMessage) {
    const SearchCase& c = GetParam();
    start_editor(c.text);
    press(c.keys);
    // Searching never edits, so every row also checks that the buffer still holds exactly the
    // starting text.
    EXPECT_EQ(buffer_text(), c.text);
    EXPECT_EQ(dot_line_number(), c.line);
    EXPECT_EQ(dot_offset(), c.offset);
    EXPECT_EQ(beep_count(), c.beeps);
    EXPECT_EQ(echo_line(), c.echo);
}

// Worked row: "x foo foo" with ESC s f o o RET ends at 5; the second ESC s with an empty reply
// reuses foo from dot 5 and ends at 9, and the prompt showed the default. A failed search echoes
// the pattern in quotes and beeps once, so FailedSearchSetsNoDirection counts two beeps: the
// failure, then search-again finding no last search.
INSTANTIATE_TEST_SUITE_P(
    Search, SearchTable,
    testing::Values(
        // Letters match either case; other bytes only themselves.
        SearchCase{"LowerFindsMixedCase", "one HeLLo", "ESC s h e l l o RET", 1, 9, 0,
                   "Search: hello"},
        SearchCase{"UpperFindsLower", "one hello", "ESC s H E L RET", 1, 7, 0, "Search: HEL"},
        SearchCase{"EightBitByteIsExact", "\x82x\xA2x", "ESC s 0242 x RET", 1, 4, 0,
                   "Search: \xA2x"},
        SearchCase{"EightBitNoFolding", "\x82x", "ESC s 0242 RET", 1, 0, 1,
                   "Search failed: \"\xA2\""},
        SearchCase{"PunctuationIsExact", "@a `a", "ESC s ` RET", 1, 4, 0, "Search: `"},
        // A line end is one line feed; the end of the last line is none.
        SearchCase{"LineFeedInPattern", "ab\ncd", "ESC s b C-q C-j c RET", 2, 1, 0, "Search: b^Jc"},
        SearchCase{"PatternStartsWithLineFeed", "ab\ncd", "ESC s C-q C-j c RET", 2, 1, 0,
                   "Search: ^Jc"},
        SearchCase{"PatternIsLineFeed", "ab\ncd", "C-f ESC s C-q C-j RET", 2, 0, 0, "Search: ^J"},
        SearchCase{"TwoLineFeeds", "a\n\nb", "ESC s a C-q C-j C-q C-j b RET", 3, 1, 0,
                   "Search: a^J^Jb"},
        SearchCase{"EndOfLastLineNeverMatches", "ab\ncd", "ESC s d C-q C-j RET", 1, 0, 1,
                   "Search failed: \"d^J\""},
        SearchCase{"PartialCandidatesSkipped", "aaab", "ESC s a a b RET", 1, 4, 0, "Search: aab"},
        SearchCase{"CandidateAtLineEndContinues", "xa\nbc", "ESC s a C-q C-j b RET", 2, 1, 0,
                   "Search: a^Jb"},
        SearchCase{"MatchFromDotOnward", "foo foo", "C-f ESC s f o o RET", 1, 7, 0, "Search: foo"},
        SearchCase{"FailLeavesDot", "abc", "C-f ESC s z z RET", 1, 1, 1, "Search failed: \"zz\""},
        SearchCase{"EmptyReplyWithoutPatternFails", "abc", "ESC s RET", 1, 0, 1, "Search:"},
        SearchCase{"EmptyReplySearchesAgain", "x foo foo", "ESC s f o o RET ESC s RET", 1, 9, 0,
                   "Search: (default foo)"},
        SearchCase{"NewReplyReplacesPattern", "x foo bar", "ESC s f o o RET ESC s b a r RET", 1, 9,
                   0, "Search: (default foo) bar"},
        SearchCase{"AbortedPrompt", "foo", "ESC s f C-g", 1, 0, 1, "Quit"},
        // Backward: dot goes to the start of the match.
        SearchCase{"BackwardJustAfterMatch", "foo bar", "C-e ESC r b a r RET", 1, 4, 0,
                   "Search backward: bar"},
        SearchCase{"BackwardFolds", "FOO foo", "C-e ESC r F o O RET", 1, 4, 0,
                   "Search backward: FoO"},
        SearchCase{"BackwardNearestFirst", "abab", "C-e ESC r a b RET", 1, 2, 0,
                   "Search backward: ab"},
        SearchCase{"BackwardAcrossLineFeeds", "a\n\nb", "ESC > ESC r a C-q C-j C-q C-j b RET", 1, 0,
                   0, "Search backward: a^J^Jb"},
        SearchCase{"BackwardLineFeedLast", "ab\ncd", "ESC > ESC r b C-q C-j RET", 1, 1, 0,
                   "Search backward: b^J"},
        SearchCase{"BackwardPatternIsLineFeed", "ab\ncd", "ESC > ESC r C-q C-j RET", 1, 2, 0,
                   "Search backward: ^J"},
        SearchCase{"BackwardNotAfterDot", "foo bar", "ESC r b a r RET", 1, 0, 1,
                   "Search failed: \"bar\""},
        // search-again keeps the direction of the last search.
        SearchCase{"AgainWithoutSearch", "foo", "ESC x s e a r c h - a g a i n RET", 1, 0, 1,
                   "No last search"},
        SearchCase{"AgainForward", "foo foo foo",
                   "ESC s f o o RET ESC x s e a r c h - a g a i n RET", 1, 7, 0,
                   "M-x search-again"},
        SearchCase{"AgainBackward", "foo foo foo",
                   "C-e ESC r f o o RET ESC x s e a r c h - a g a i n RET", 1, 4, 0,
                   "M-x search-again"},
        SearchCase{"AgainFails", "foo x", "ESC s f o o RET ESC x s e a r c h - a g a i n RET", 1, 3,
                   1, "Search failed: \"foo\""},
        SearchCase{"FailedSearchSetsNoDirection", "abc",
                   "ESC s z RET ESC x s e a r c h - a g a i n RET", 1, 0, 2, "No last search"}),
    CaseName());

// The reference: the text as one string with '\n' between lines, compared
// character by character.
bool equal_folded(char a, char b) {
    // The casts keep bytes such as 0xA2 at 128..255 instead of turning negative on platforms where
    // char is signed, so the reference folds exactly as the finders do.
    return chars_equal(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
}

// Stream offset of dot after a forward search from `from`, or -1.
long reference_forward(const std::string& s, long from, const std::string& pattern) {
    // Each start from `from` is tried while the whole pattern still fits, and the end of the first
    // full match is returned. For "aaab" from 0 with "aab", start 0 fails at k=2 ('a' against
    // 'b'), and start 1 matches and returns 4.
    for (long start = from; start + long(pattern.size()) <= long(s.size()); ++start) {
        long k = 0;
        while (k < long(pattern.size()) && equal_folded(pattern[size_t(k)], s[size_t(start + k)]))
            ++k;
        if (k == long(pattern.size())) return start + k;
    }
    return -1;
}

// The match must end at or before `from`, so ends are tried from `from` downward and the start of
// the first full match is returned. For "abab" from 4 with "ab", end 4 gives start 2, which
// matches, so the nearer match wins over the one at 0.
long reference_backward(const std::string& s, long from, const std::string& pattern) {
    for (long end = from; end - long(pattern.size()) >= 0; --end) {
        long start = end - long(pattern.size());
        long k = 0;
        while (k < long(pattern.size()) && equal_folded(pattern[size_t(k)], s[size_t(start + k)]))
            ++k;
        if (k == long(pattern.size())) return start;
    }
    return -1;
}

// Dot as an offset into the text with '\n' between lines.
long stream_offset() {
    // Each line before dot adds its used bytes plus one for the '\n' that separates it from the
    // next line.
    long offset = 0;
    for (Line* lp = first_line(current_buffer); lp != current_window->dot_line; lp = lp->next)
        offset += lp->used + 1;
    return offset + current_window->dot_offset;
}

void put_dot_at(long offset) {
    Line* lp = first_line(current_buffer);
    while (offset > lp->used) {
        offset -= lp->used + 1;
        lp = lp->next;
    }
    current_window->dot_line = lp;
    current_window->dot_offset = int32_t(offset);
}

// Texts long enough for the eight-byte steps of the scanner, with letters
// in both cases, bytes that differ from them only in bit 0x20, and short
// and empty lines.
std::string random_text(std::mt19937& rng) {
    // sizeof counts the terminating NUL, so the pick stops at sizeof - 2, and each character is a
    // line feed with a chance of one in ten.
    static const char alphabet[] = "aAbB@`\x82\xA2\xC1\xE1 ";
    std::uniform_int_distribution<int> length(0, 60), pick(0, int(sizeof alphabet) - 2),
        newline(0, 9);
    std::string text;
    int n = length(rng);
    for (int i = 0; i < n; ++i) text += newline(rng) == 0 ? '\n' : alphabet[pick(rng)];
    return text;
}

// Patterns are 1 to 4 bytes long. A piece taken near the end of the text comes out shorter than n,
// but never empty, because start is always less than the text's size.
std::string random_pattern(std::mt19937& rng, const std::string& text) {
    std::uniform_int_distribution<int> length(1, 4);
    std::string pattern;
    int n = length(rng);
    // Two rounds in three take the piece from the text, so most patterns have a match somewhere.
    if (!text.empty() && rng() % 3 != 0) {
        // A piece of the text, letters flipped at random.
        size_t start = rng() % text.size();
        pattern = text.substr(start, size_t(n));
        for (char& c : pattern)
            if (((c | 0x20) == 'a' || (c | 0x20) == 'b') && rng() % 2) c ^= 0x20;
    } else {
        static const char alphabet[] = "aAbB@`\x82\xA2\n";
        for (int i = 0; i < n; ++i) pattern += alphabet[rng() % (sizeof alphabet - 1)];
    }
    return pattern;
}

TEST(SearchReference, FindersAgreeWithCharacterByCharacterSearch) {
    // A fixed seed makes every run draw the same 3000 texts, so a failing round number can be
    // reproduced.
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::string text = random_text(rng);
        std::string pattern = random_pattern(rng, text);
        // The pattern reaches the finders as a C string, so a NUL would cut it short; such
        // patterns, and empty ones, are skipped.
        if (pattern.find('\0') != std::string::npos || pattern.empty()) continue;
        start_editor(text.c_str());
        std::snprintf(search_pattern, sizeof search_pattern, "%s", pattern.c_str());
        // Dot may start anywhere from 0 to the text's length inclusive, so searches from the very
        // end are covered too.
        long from = text.empty() ? 0 : long(rng() % (text.size() + 1));
        const std::string& s = text;

        put_dot_at(from);
        long want = reference_forward(s, from, pattern);
        bool found = find_forward();
        ASSERT_EQ(found, want >= 0) << "forward round " << round;
        // A failed search must leave dot where it started, and a successful one must leave it
        // where the reference says.
        ASSERT_EQ(stream_offset(), found ? want : from) << "forward round " << round;

        // The forward search may have moved dot, so it is put back before the backward search runs
        // from the same place.
        put_dot_at(from);
        want = reference_backward(s, from, pattern);
        found = find_backward();
        ASSERT_EQ(found, want >= 0) << "backward round " << round;
        ASSERT_EQ(stream_offset(), found ? want : from) << "backward round " << round;
    }
}

TEST(SearchReference, CharsEqualFoldsOnlyAsciiLetters) {
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            // Two bytes fold together only when they agree apart from bit 0x20 and the folded
            // value is a to z. 65 and 97 both fold to 'a' and match; 64 and 96 fold to '`', which
            // is outside that range, so they differ.
            bool letters = ((a | 0x20) == (b | 0x20)) && (a | 0x20) >= 'a' && (a | 0x20) <= 'z';
            EXPECT_EQ(chars_equal(a, b), a == b || letters) << a << " " << b;
        }
}

// The searches' default keys in every map that has them, and their names.
TEST(Search, BoundAndNamed) {
    start_editor();
    struct Binding {
        const char* map;
        const char* keys;
        CommandFn fn;
    };
    const Binding bindings[] = {
        {"main", "C-s", isearch_forward},  {"main", "C-r", isearch_backward},
        {"dired", "C-s", isearch_forward}, {"dired", "C-r", isearch_backward},
        {"blist", "C-s", isearch_forward}, {"blist", "C-r", isearch_backward},
        {"main", "ESC s", search_forward}, {"main", "ESC r", search_backward},
        {"main", "ESC %", query_replace},
    };
    // Each key text is parsed and looked up in its named map, and the lookup must give exactly the
    // expected command function.
    for (const Binding& b : bindings)
        EXPECT_EQ(binding_of(b.map, parse_keys(b.keys)), b.fn) << b.map << " " << b.keys;
    EXPECT_EQ(command_by_name("search-forward"), search_forward);
    EXPECT_EQ(command_by_name("search-backward"), search_backward);
    EXPECT_EQ(command_by_name("search-again"), search_again);
    EXPECT_EQ(command_by_name("isearch-forward"), isearch_forward);
    EXPECT_EQ(command_by_name("isearch-backward"), isearch_backward);
    EXPECT_EQ(command_by_name("query-replace"), query_replace);
}

TEST(Search, EmptyBufferFindsNothing) {
    // A buffer with no text at all: both finders must return false without moving anywhere.
    start_editor();
    std::snprintf(search_pattern, sizeof search_pattern, "a");
    EXPECT_FALSE(find_forward());
    EXPECT_FALSE(find_backward());
}

TEST(Search, ReplayedMacroRepeatsTheSearch) {
    start_editor("ab ab ab");
    // Recording "ESC s a b RET" from 0 leaves dot at 2, and the replay searches onward from there,
    // finding the "ab" at 3 and stopping at 5; neither search fails, so nothing beeps.
    press("C-x ( ESC s a b RET C-x ) C-x e");
    EXPECT_EQ(dot_offset(), 5);
    EXPECT_EQ(beep_count(), 0);
}

}  // namespace
