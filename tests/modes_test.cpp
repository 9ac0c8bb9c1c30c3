// Modes and their maps, the mode line, the default modes of new buffers,
// and bracket matching with C mode's closing brackets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/command/keymap.h"
#include "core/command/modes.h"
#include "core/edit/brackets.h"
#include "core/edit/paragraph.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/mem_term.h"

namespace {

// The mode list on the current window's mode line, e.g. "(main-fill)";
// a list running past the last column ends in "$".
std::string mode_list() {
    // Takes the first "(main" anywhere in the dump, up to and including the first ')' or '$' after
    // it. Returns empty when no such text is on screen.
    const std::string dump = screen_dump();
    size_t at = dump.find("(main");
    if (at == std::string::npos) return "";
    return dump.substr(at, dump.find_first_of(")$", at) - at + 1);
}

// keys_before, such as "ESC 1", gives the command its argument. Running until idle lets the
// command finish before the mode line is read.
void mode_command(const std::string& keys_before, const char* name) {
    if (!keys_before.empty()) type_keys(keys_before);
    type_command(name);
    run_until_idle();
}

// A plain call flips the mode. With an argument n the mode goes on for n > 0 and off otherwise, so
// two ESC 1 calls leave it on. blink-matching-paren shows up as the same C entry as cmode.
TEST(Modes, EachCommandTogglesItsModeAndTheModeLineShowsIt) {
    struct Case {
        const char* command;
        const char* shown;
    };
    const Case cases[] = {{"auto-fill-mode", "(main-fill)"},
                          {"auto-indent-mode", "(main-indent)"},
                          {"cmode", "(main-C)"},
                          {"blink-matching-paren", "(main-C)"},
                          {"overwrite-mode", "(main-overwrite)"}};
    for (const Case& c : cases) {
        start_editor("x");
        EXPECT_EQ(mode_list(), "(main)");
        mode_command("", c.command);
        EXPECT_EQ(mode_list(), c.shown) << c.command;
        mode_command("", c.command);
        EXPECT_EQ(mode_list(), "(main)") << c.command;
        // With an argument it only switches on, or off for n <= 0.
        mode_command("ESC 1", c.command);
        mode_command("ESC 1", c.command);
        EXPECT_EQ(mode_list(), c.shown) << c.command;
        mode_command("ESC 0", c.command);
        EXPECT_EQ(mode_list(), "(main)") << c.command;
        EXPECT_EQ(beep_count(), 0) << c.command;
    }
}

// Only three modes fit besides main: fill, indent and C succeed. overwrite is then refused with
// one beep and leaves BUF_OVERWRITE clear, and the list runs past the last column, so it ends in
// '$'.
TEST(Modes, AFourthModeIsTooMany) {
    start_editor();
    mode_command("", "auto-fill-mode");
    mode_command("", "auto-indent-mode");
    mode_command("", "cmode");
    mode_command("", "overwrite-mode");
    EXPECT_EQ(echo_line(), "Too many modes");
    EXPECT_EQ(beep_count(), 1);
    EXPECT_EQ(mode_list(), "(main-fill-indent$");
    EXPECT_FALSE(current_buffer->flags & BUF_OVERWRITE);
    // Switching one off makes room again, and the order stays.
    mode_command("", "auto-indent-mode");
    mode_command("", "overwrite-mode");
    // overwrite takes the freed place after C and is cut short as "over".
    EXPECT_EQ(mode_list(), "(main-fill-C-over$");
}

// BUF_OVERWRITE tracks the mode: "xy" replaces "ab". After ESC - 1 switches it off, "z" is
// inserted in front of 'c'.
TEST(Modes, OverwriteFlagFollowsTheMode) {
    start_editor("abcd");
    mode_command("", "overwrite-mode");
    EXPECT_TRUE(current_buffer->flags & BUF_OVERWRITE);
    press("x y");
    EXPECT_EQ(buffer_text(), "xycd");
    mode_command("ESC - 1", "overwrite-mode");
    EXPECT_FALSE(current_buffer->flags & BUF_OVERWRITE);
    EXPECT_EQ(mode_list(), "(main)");
    press("z");
    EXPECT_EQ(buffer_text(), "xyzcd");
}

// No key here may fall through to map_fallthrough. A null fn leaves the exact command unchecked,
// and the overwrite map holds no bindings at all.
TEST(Modes, EachModeMapBindsItsKeys) {
    struct Case {
        const char* map;
        const char* keys;
        CommandFn fn;
    };
    const Case cases[] = {
        {"fill", "SPC", insert_with_wrap}, {"indent", "RET", nullptr}, {"indent", "LFD", nullptr},
        {"C", ")", close_bracket},         {"C", "]", close_bracket},  {"C", "}", close_bracket},
    };
    start_editor();
    for (const Case& c : cases) {
        CommandFn fn = binding_of(c.map, parse_keys(c.keys));
        if (c.fn) {
            EXPECT_EQ(fn, c.fn) << c.map << " " << c.keys;
        }
        EXPECT_NE(fn, map_fallthrough) << c.map << " " << c.keys;
    }
    EXPECT_EQ(keymap_by_name("overwrite")->count, 0);
}

// RET opens a line indented like "  abc", while LFD gives an unindented line.
TEST(Modes, IndentModeSwapsReturnAndLinefeed) {
    start_editor("  abc");
    mode_command("", "auto-indent-mode");
    press("C-e RET x");
    EXPECT_EQ(buffer_text(), "  abc\n  x");
    press("LFD y");
    EXPECT_EQ(buffer_text(), "  abc\n  x\ny");
}

TEST(Modes, UnknownModeIsNamed) {
    start_editor();
    type_command("set-default-mode");
    type_keys("n o n e RET");
    EXPECT_EQ(echo_line(), "Can't find mode none");
    EXPECT_EQ(beep_count(), 1);
}

// Each set-default-mode call flips one mode for buffers made afterwards. The first call adds
// overwrite, so "x" replaces 'a' in the new buffer, and the second call takes it out again.
TEST(DefaultModes, NewBuffersStartInOverwriteMode) {
    start_editor();
    type_command("set-default-mode");
    type_keys("o v e r w r i t e RET");
    run_until_idle();
    EXPECT_EQ(default_mode_count, 1);
    EXPECT_TRUE(default_flags & BUF_OVERWRITE);
    press("C-x b n e w RET a b c C-a x");
    EXPECT_EQ(buffer_text(), "xbc");
    EXPECT_EQ(mode_list(), "(main-overwrite)");
    // Off again: the next new buffer inserts.
    type_command("set-default-mode");
    type_keys("o v e r w r i t e RET");
    press("C-x b o t h e r RET a b c C-a x");
    EXPECT_EQ(buffer_text(), "xabc");
    EXPECT_EQ(default_mode_count, 0);
}

// The base map is entry 0 of the default list: naming it switches nothing
// off, with or without an argument, and new buffers still get every key.
TEST(DefaultModes, MainIsNeverRemoved) {
    // Each pass uses no argument, a negative one or zero. In every case no extra default is
    // counted, and C-d still deletes in the new buffer.
    for (const char* argument : {"", "ESC - 1", "ESC 0"}) {
        start_editor();
        if (*argument) type_keys(argument);
        type_command("set-default-mode");
        type_keys("m a i n RET");
        run_until_idle();
        EXPECT_EQ(default_mode_count, 0) << argument;
        EXPECT_EQ(default_modes[0], &map_names[MAP_MAIN]) << argument;
        press("C-x b n e w RET a b C-a C-d");
        EXPECT_EQ(buffer_text(), "b") << argument;
        EXPECT_EQ(current_buffer->modes[0], &map_names[MAP_MAIN]) << argument;
    }
}

// An empty reply quits. fill, indent and C take the three slots after main, so overwrite is
// refused. A new buffer then has mode_count 3, with C in modes[3] after main in modes[0].
TEST(DefaultModes, EmptyReplyQuitsAndTooManyIsRefused) {
    start_editor();
    type_command("set-default-mode");
    type_keys("RET");
    EXPECT_EQ(echo_line(), "Quit");
    for (const char* name : {"f i l l", "i n d e n t", "C"}) {
        type_command("set-default-mode");
        type_keys(std::string(name) + " RET");
    }
    type_command("set-default-mode");
    type_keys("o v e r w r i t e RET");
    EXPECT_EQ(echo_line(), "Too many modes");
    EXPECT_EQ(default_mode_count, 3);
    press("C-x b n e w RET");
    EXPECT_EQ(mode_list(), "(main-fill-indent$");
    EXPECT_EQ(current_buffer->mode_count, 3);
    EXPECT_EQ(current_buffer->modes[3], &map_names[MAP_C]);
}

// Bracket matching.
TEST(Brackets, ClosingOnTheDotLineNamesTheLine) {
    // When the partner is on the same line, the echo shows that line after "Matches" with no beep
    // and no pause. The leading tab shows as eight spaces and \x01 as ^A.
    struct Case {
        const char* text;
        const char* keys;
        const char* echo;
    };
    const Case cases[] = {
        {"", "( a", "Matches (a)"},       {"", "[ x", "Matches [x]"},
        {"", "{ ( ) x", "Matches {()x}"}, {"\t(", "", "Matches         ()"},
        {"\x01(", "", "Matches ^A()"},
    };
    for (const Case& c : cases) {
        start_editor(c.text);
        mode_command("", "cmode");
        std::string keys = std::string("C-e ") + c.keys;
        // Picks ']' if the keys hold '[', '}' if they hold '{', and ')' otherwise, which also
        // covers the two preloaded cases with no keys.
        std::string closer = std::strchr(c.keys, '[') ? "]" : std::strchr(c.keys, '{') ? "}" : ")";
        press(keys + " " + closer);
        EXPECT_EQ(echo_line(), c.echo) << c.keys;
        EXPECT_EQ(beep_count(), 0) << c.keys;
        EXPECT_EQ(mem_term::pauses(), 0) << c.keys;
    }
}

// The final ')' skips the inner "(x ... )" pair and blinks once on the '(' at row 0, column 0.
TEST(Brackets, PartnerShownAboveBlinksThereSkippingNestedPairs) {
    start_editor("(\n  (x\n  )\nend");
    mode_command("", "cmode");
    press("ESC > C-e )");
    EXPECT_EQ(mem_term::pauses(), 1);
    EXPECT_EQ(mem_term::pause_row(), 0);
    EXPECT_EQ(mem_term::pause_col(), 0);
    // Dot came back after the bracket.
    EXPECT_EQ(dot_line_number(), 4);
    EXPECT_EQ(dot_offset(), 4);
    EXPECT_EQ(buffer_text(), "(\n  (x\n  )\nend)");
}

// With no partner the ')' still goes in, with one beep. The later "[]" matches, and the echo then
// shows the whole line, including that ')'.
TEST(Brackets, NoPartnerBeepsButKeepsTheBracket) {
    start_editor("abc");
    mode_command("", "cmode");
    press("C-e )");
    EXPECT_EQ(buffer_text(), "abc)");
    EXPECT_EQ(beep_count(), 1);
    press("[ ]");
    EXPECT_EQ(echo_line(), "Matches abc)[]");
}

// With ARG_INTERNAL instead of a key, close_bracket returns STATUS_FALSE and inserts nothing.
TEST(Brackets, CloseBracketCalledByAnotherCommandRefuses) {
    start_editor();
    EXPECT_EQ(close_bracket(ARG_INTERNAL, 1), STATUS_FALSE);
    EXPECT_EQ(buffer_text(), "");
}

struct MatchCase {
    const char* name;
    const char* text;
    const char* keys;  // to the character, then blink-match or goto-match
    const char* command;
    int line;
    int offset;
    int beeps;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

class MatchTable : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchTable, EndsWhereExpected) {
    const MatchCase& c = GetParam();
    start_editor(c.text);
    press(c.keys);
    type_command(c.command);
    run_until_idle();
    EXPECT_EQ(dot_line_number(), c.line);
    EXPECT_EQ(dot_offset(), c.offset);
    EXPECT_EQ(beep_count(), c.beeps);
}

// goto-match pairs brackets in both directions and skips nested pairs. On a letter it finds the
// previous occurrence, and at a line end the previous line end. A ')' inside quotes still counts,
// so "(\")\")" matches at offset 2. blink-match brings dot back, and without a partner either
// command beeps and stays.
INSTANTIATE_TEST_SUITE_P(
    Brackets, MatchTable,
    testing::Values(
        MatchCase{"GotoOpeningGoesForward", "(a\n(b)\n[c])", "", "goto-match", 3, 3, 0},
        MatchCase{"GotoClosingGoesBack", "x{a\n{b}\nc}", "ESC > C-b", "goto-match", 1, 1, 0},
        MatchCase{"GotoAngleBrackets", "<a<b>>", "", "goto-match", 1, 5, 0},
        MatchCase{"GotoLetterFindsPreviousOccurrence", "abcxa", "C-e C-b", "goto-match", 1, 0, 0},
        MatchCase{"GotoAtLineEndFindsPreviousLineEnd", "ab\ncd", "C-n C-e", "goto-match", 1, 2, 0},
        MatchCase{"GotoWithoutPartnerFails", "(abc", "", "goto-match", 1, 0, 1},
        MatchCase{"GotoBracketsInsideStringsCount", "(\")\")", "", "goto-match", 1, 2, 0},
        MatchCase{"BlinkComesBack", "(a\nb)", "C-n C-f", "blink-match", 2, 1, 0},
        MatchCase{"BlinkWithoutPartnerFails", "a)", "C-f", "blink-match", 1, 1, 1}));

// The partner '(' is shown by one pause with the cursor on row 0, column 0.
TEST(Brackets, BlinkMatchShowsThePartner) {
    start_editor("(a\nb)");
    press("C-n C-f");
    type_command("blink-match");
    run_until_idle();
    EXPECT_EQ(mem_term::pauses(), 1);
    EXPECT_EQ(mem_term::pause_row(), 0);
    EXPECT_EQ(mem_term::pause_col(), 0);
}

}  // namespace
