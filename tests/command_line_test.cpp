// Command lines (the startup-file language): set-key lines with quoted key
// escapes, counts and replies for other commands, comments and errors, and
// running buffers and files of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command/bind.h"
#include "core/command/dispatch.h"
#include "core/command/key_names.h"
#include "core/command/keymap.h"
#include "core/display/terminal.h"
#include "core/files/file_names.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

// Control keys are their ASCII codes: C-c is 3, C-o is 15, C-x is 24.
constexpr KeyCode CTRL_C = 3;
constexpr KeyCode CTRL_O = 15;
constexpr KeyCode CTRL_X = 24;

struct BindCase {
    const char* line;
    const char* map;  // null: the current buffer's top map
    // The key sequence the line should bind, one code per key.
    std::vector<KeyCode> keys;
    const char* command;
};

class SetKeyLine : public ::testing::TestWithParam<BindCase> {};

}  // namespace

TEST_P(SetKeyLine, BindsTheQuotedKeys) {
    const BindCase& c = GetParam();
    start_editor();
    // The key must not already be bound to the command, so a passing test shows the line made the
    // change.
    ASSERT_NE(binding_of(c.map, c.keys), command_by_name(c.command));
    EXPECT_EQ(run_command_line(c.line), STATUS_TRUE);
    EXPECT_EQ(binding_of(c.map, c.keys), command_by_name(c.command));
}

// Escapes covered: caret ("\^X", also lower case "\^c"), octal ("\030" is 24, "\17" is 15), "\e"
// for 27, "\F" plus a key name, "\t" and "\\"; also outer parentheses, a quote before the command
// name, a trailing semicolon or comment, and map names bare or quoted.
INSTANTIATE_TEST_SUITE_P(
    Lines, SetKeyLine,
    ::testing::Values(
        BindCase{R"(global-set-key "\^X\^F" forward-word)", "main", {CTRL_X, 6}, "forward-word"},
        BindCase{R"((global-set-key "\^c" list-buffers))", "main", {CTRL_C}, "list-buffers"},
        BindCase{
            R"(global-set-key "\030\17" upcase-word)", "main", {CTRL_X, CTRL_O}, "upcase-word"},
        BindCase{
            R"(global-set-key "\e\FF1" forward-word ; comment)", "main", {27, 272}, "forward-word"},
        BindCase{R"(global-set-key "\^Ca" backward-word)", "main", {CTRL_C, 'a'}, "backward-word"},
        BindCase{R"(global-set-key "\t" 'forward-char)", "main", {9}, "forward-char"},
        BindCase{R"(global-set-key "\\" forward-char;)", "main", {'\\'}, "forward-char"},
        BindCase{R"(define-key fill " " just-one-space)", "fill", {' '}, "just-one-space"},
        BindCase{R"(define-key "c-x prefix" "\^O" capitalize-word)",
                 "c-x prefix",
                 {CTRL_O},
                 "capitalize-word"},
        BindCase{R"(local-set-key "\^C" end-of-line)", nullptr, {CTRL_C}, "end-of-line"}));

TEST(CommandLine, FunctionKeyNamesAreTheFrontEndsOwn) {
    start_editor();
    ASSERT_EQ(key_by_name("F1"), 272);  // what the table above relies on
}

TEST(CommandLine, UnsetLinesLetTheKeyFallThrough) {
    start_editor();
    ASSERT_EQ(run_command_line(R"(global-set-key "\^C" forward-char)"), STATUS_TRUE);
    // Unsetting leaves map_fallthrough, so the key falls through to other maps rather than running
    // a command.
    EXPECT_EQ(run_command_line(R"(global-unset-key "\^C")"), STATUS_TRUE);
    EXPECT_EQ(binding_of("main", {CTRL_C}), map_fallthrough);
}

TEST(CommandLine, AKeyCanLeadToANamedMap) {
    start_editor("one two");
    press("ESC f");
    int after_esc_f = dot_offset();
    press("C-a");
    // Binding a key to a quoted map name makes it a prefix: binding_of gives null, and C-c f then
    // moves dot as ESC f did.
    ASSERT_EQ(run_command_line(R"(global-set-key "\^C" "esc prefix")"), STATUS_TRUE);
    EXPECT_EQ(binding_of("main", {CTRL_C}), nullptr);
    press("C-c f");
    EXPECT_EQ(dot_offset(), after_esc_f);
}

struct ErrorCase {
    const char* line;
    const char* message;
};

class BadLine : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(BadLine, FailsWithItsMessageAndBindsNothing) {
    start_editor();
    // The bindings are snapshotted so each failing line can be shown to change neither map.
    CommandFn main_cc = binding_of("main", {CTRL_C});
    CommandFn fill_spc = binding_of("fill", {' '});
    EXPECT_EQ(run_command_line(GetParam().line), STATUS_FALSE);
    EXPECT_EQ(echo_line(), GetParam().message);
    EXPECT_EQ(binding_of("main", {CTRL_C}), main_cc);
    EXPECT_EQ(binding_of("fill", {' '}), fill_spc);
}

// The key-string cases fail the same way: no string, an unquoted key, an unknown key name, and
// nine keys (C-c plus eight digits); a key-name escape is refused in a plain reply too, and an
// unknown command to bind gives its own bracketed message.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLine,
    ::testing::Values(
        ErrorCase{"no-such-command 1", "Unknown function: no-such-command"},
        ErrorCase{R"(define-key nomap " " forward-char)", "No such mode: nomap"},
        ErrorCase{R"(global-set-key "\^C")", "Bad args to set key"},
        ErrorCase{"global-set-key", "Bad args to set key"},
        ErrorCase{R"(define-key fill)", "Bad args to set key"},
        ErrorCase{R"(global-set-key \^C forward-char)", "Bad args to set key"},
        ErrorCase{R"(global-set-key "\FNoSuchKey" forward-char)", "Bad args to set key"},
        ErrorCase{R"(global-set-key "\^C12345678" forward-char)", "Bad args to set key"},
        ErrorCase{R"(insert-chars "\FF1")", "Bad args to set key"},
        ErrorCase{R"(global-set-key "\^C" no-such-fn)", "[No matching function: no-such-fn]"}));

TEST(CommandLine, EightKeysAreEnough) {
    start_editor();
    // C-c and seven digits make eight keys, which is accepted.
    EXPECT_EQ(run_command_line(R"(global-set-key "\^C1234567" forward-char)"), STATUS_TRUE);
    EXPECT_EQ(binding_of("main", {CTRL_C, '1', '2', '3', '4', '5', '6', '7'}),
              command_by_name("forward-char"));
}

TEST(CommandLine, BindingTheNamedCommandKeyLeavesOtherMapsAlone) {
    // "\535" is key 349, which every map answers with the named-command
    // runner before it looks at its elements.
    start_editor("l1\nl2");
    Keymap* esc = keymap_by_name("esc prefix");
    // The esc map's element count is recorded to show the binding adds nothing to it.
    const int16_t esc_count = esc->count;
    lookup_key(esc, 'x');  // a lookup in another map just before: nothing carries over
    EXPECT_EQ(run_command_line(R"(global-set-key "\535" list-buffers)"), STATUS_TRUE);
    EXPECT_EQ(esc->count, esc_count);
    EXPECT_EQ(binding_of("esc prefix", {'x'}), command_by_name("execute-extended-command"));
    // binding_of still reports run_named_command, since the map answers this key with it before
    // its elements.
    EXPECT_EQ(binding_of("main", {KEY_MENU_COMMAND}), run_named_command);
    // The binding is kept in "main" itself, where the named-command key wins.
    Keymap* main_map = keymap_by_name("main");
    const KeymapElement* element = lookup_key(main_map, KEY_MENU_COMMAND).element;
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->first_key, KEY_MENU_COMMAND);
    EXPECT_EQ(element->commands[0], command_by_name("list-buffers"));
    kbd_enqueue(KEY_MENU_COMMAND);
    kbd_enqueue_string("next-line");
    kbd_enqueue(' ');
    run_until_idle();
    EXPECT_EQ(dot_line_number(), 2);
}

TEST(CommandLine, EmptyLinesAndCommentsDoNothing) {
    start_editor("abc");
    // Empty, blank, empty-parenthesis and comment lines all succeed, bind nothing, and leave the
    // text alone.
    for (const char* line : {"", "   ", "( )", "; global-set-key \"\\^C\" forward-char", "\t;x"}) {
        EXPECT_EQ(run_command_line(line), STATUS_TRUE) << line;
        EXPECT_EQ(binding_of("main", {CTRL_C}), map_fallthrough) << line;
    }
    EXPECT_EQ(buffer_text(), "abc");
}

struct RunCase {
    const char* line;
    // Expected text and dot offset after running the line on "abcdef" with dot at offset 0.
    const char* text;  // afterwards, from "abcdef" with dot at its start
    int dot;
};

class RunLine : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunLine, RunsTheCommandWithItsCountAndReplies) {
    start_editor("abcdef");
    EXPECT_EQ(run_command_line(GetParam().line), STATUS_TRUE);
    EXPECT_EQ(buffer_text(), GetParam().text);
    EXPECT_EQ(dot_offset(), GetParam().dot);
}

// A number before the reply is the count: "insert-chars 2 xy" inserts twice, leaving dot at 4; in
// "\"\101\\" the octal 101 is 'A', giving three characters.
INSTANTIATE_TEST_SUITE_P(Lines, RunLine,
                         ::testing::Values(RunCase{"forward-char", "abcdef", 1},
                                           RunCase{"forward-char 3", "abcdef", 3},
                                           RunCase{"(forward-char 4) ; four", "abcdef", 4},
                                           RunCase{"forward-char 4;", "abcdef", 4},
                                           RunCase{"insert-chars xy", "xyabcdef", 2},
                                           RunCase{"insert-chars 2 xy", "xyxyabcdef", 4},
                                           RunCase{"insert-chars 'xy", "xyabcdef", 2},
                                           RunCase{R"(insert-chars "a b\t")", "a b\tabcdef", 4},
                                           RunCase{R"(insert-chars "\"\101\\")", "\"A\\abcdef", 3},
                                           RunCase{R"(insert-chars "\^a")",
                                                   "\x01"
                                                   "abcdef",
                                                   1}));

TEST(CommandLine, NegativeCounts) {
    start_editor("abcdef");
    press("C-e");
    // From the end of "abcdef", offset 6, a count of -2 moves dot back to 4.
    EXPECT_EQ(run_command_line("forward-char -2"), STATUS_TRUE);
    EXPECT_EQ(dot_offset(), 4);
}

TEST(CommandLine, RefusedInsideAMacroAndLeavesTheMacroIntact) {
    start_editor();
    press("C-x ( a b c C-x )");
    // Outside a definition the line runs and is not recorded, so replaying the macro adds only
    // "abc".
    EXPECT_EQ(run_command_line("insert-chars xyz"), STATUS_TRUE);
    press("C-x e");
    EXPECT_EQ(buffer_text(), "abcxyzabc");

    // Inside a definition, eval-expression refuses with "Not inside macro definition." and the
    // text stays the same.
    press("C-x (");
    type_command("eval-expression");
    type_text("insert-chars q");
    press("RET");
    EXPECT_EQ(echo_line(), "Not inside macro definition.");
    EXPECT_EQ(buffer_text(), "abcxyzabc");
}

TEST(EvalExpression, RunsTheLineTyped) {
    start_editor();
    type_command("eval-expression");
    press("");
    EXPECT_EQ(echo_when_keys_ran_out(), "Eval:");
    type_command("eval-expression");
    // The count 3 before the reply inserts "ab" three times.
    type_text("insert-chars 3 ab");
    press("RET");
    EXPECT_EQ(buffer_text(), "ababab");
}

TEST(LoadBuffer, RunsEveryLineUntilOneFails) {
    start_editor(
        "global-set-key \"\\^C\" forward-char\n"
        "; a comment\n"
        "\n"
        "define-key fill \" \" just-one-space\n"
        "no-such-command\n"
        "global-set-key \"\\^X\\^O\" forward-word");
    // Lines run in order, skipping the comment and blank line, until no-such-command fails; the
    // line after it never runs and the error stays on the echo line.
    type_command("load-buffer");
    run_until_idle();
    EXPECT_EQ(binding_of("main", {CTRL_C}), command_by_name("forward-char"));
    EXPECT_EQ(binding_of("fill", {' '}), command_by_name("just-one-space"));
    EXPECT_NE(binding_of("main", {CTRL_X, CTRL_O}), command_by_name("forward-word"));
    EXPECT_EQ(echo_line(), "Unknown function: no-such-command");
}

TEST(LoadBuffer, ALineLongerThan255EndsIt) {
    // The comment line is "; " plus 254 characters, 256 in all, so the run beeps once and stops
    // after the first line.
    std::string text = "global-set-key \"\\^C\" forward-char\n; " + std::string(254, 'x') +
                       "\nglobal-set-key \"\\^X\\^O\" forward-word";
    start_editor(text.c_str());
    int beeps = beep_count();
    type_command("load-buffer");
    run_until_idle();
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_EQ(binding_of("main", {CTRL_C}), command_by_name("forward-char"));
    EXPECT_NE(binding_of("main", {CTRL_X, CTRL_O}), command_by_name("forward-word"));
}

TEST(LoadBuffer, LinesMayChangeTheBufferBeingRun) {
    start_editor("insert-chars a\ninsert-chars b");
    type_command("load-buffer");
    // Dot starts at the buffer's beginning, so each run line inserts in front of the text being
    // run, and both lines still run.
    EXPECT_EQ(buffer_text(), "abinsert-chars a\ninsert-chars b");
}

namespace {

// A startup-style file in a fresh host directory, removed afterwards;
// load_file takes the host path, as a drive-less absolute name is on C:.
struct CommandFile {
    TempDir dir{"lines"};
    std::string path = dir.host_path("morvax.st");

    // Writes the given bytes as they are, so the tests control line ends and the last line.
    explicit CommandFile(const std::string& bytes) { write_host_file(path, bytes); }
    const char* name() const { return path.c_str(); }
};

}  // namespace

TEST(LoadFile, RunsEveryLineAndALastLineWithoutLineEnd) {
    start_editor();
    // Both CRLF and LF line ends work, and a last line without a line end still runs; "Done." ends
    // a load.
    CommandFile file(
        "; startup\r\n"
        "global-set-key \"\\^C\" forward-char\r\n"
        "\n"
        "define-key fill \" \" just-one-space");
    EXPECT_EQ(load_file(file.name()), STATUS_TRUE);
    EXPECT_EQ(echo_line(), "Done.");
    EXPECT_EQ(binding_of("main", {CTRL_C}), command_by_name("forward-char"));
    EXPECT_EQ(binding_of("fill", {' '}), command_by_name("just-one-space"));
}

TEST(LoadFile, AFailingLineAsksWhetherToGoOn) {
    start_editor();
    CommandFile question("no-such-command\n");
    load_file(question.name());  // no answer typed: the question waits
    EXPECT_EQ(echo_when_keys_ran_out(), "Error exec'ing [no-such-command]. Continue? (y or n)");

    start_editor();
    CommandFile file(
        "no-such-command\n"
        "global-set-key \"\\^C\" forward-char\n");
    // The queued "y" answers the continue question; the rest of the file runs, and the failing
    // line's beep is the only one.
    type_keys("y");
    EXPECT_EQ(load_file(file.name()), STATUS_TRUE);
    EXPECT_EQ(binding_of("main", {CTRL_C}), command_by_name("forward-char"));
    EXPECT_EQ(beep_count(), 1);
}

TEST(LoadFile, AnsweringNoStopsTheLoad) {
    start_editor();
    CommandFile file(
        "no-such-command\n"
        "global-set-key \"\\^C\" forward-char\n");
    // Answering "n" stops the load with STATUS_FALSE, so the second line never binds, yet "Done."
    // is still shown.
    type_keys("n");
    EXPECT_EQ(load_file(file.name()), STATUS_FALSE);
    EXPECT_EQ(binding_of("main", {CTRL_C}), map_fallthrough);
    EXPECT_EQ(echo_line(), "Done.");
}

TEST(LoadFile, ALineOfMoreThan254CharactersEndsTheLoad) {
    start_editor();
    // "; " plus 253 characters is 255, one too many, so the load stops after the first line.
    CommandFile file(
        "global-set-key \"\\^C\" forward-char\n"
        "; " +
        std::string(253, 'x') +
        "\n"
        "global-set-key \"\\^X\\^O\" forward-word\n");
    EXPECT_EQ(load_file(file.name()), STATUS_FALSE);
    EXPECT_EQ(binding_of("main", {CTRL_C}), command_by_name("forward-char"));
    EXPECT_NE(binding_of("main", {CTRL_X, CTRL_O}), command_by_name("forward-word"));
}

TEST(LoadFile, ALineOf254CharactersIsStillALine) {
    start_editor();
    // "; " plus 252 characters is 254, still accepted, so the next line runs.
    CommandFile file("; " + std::string(252, 'x') +
                     "\n"
                     "global-set-key \"\\^C\" forward-char\n");
    EXPECT_EQ(load_file(file.name()), STATUS_TRUE);
    EXPECT_EQ(binding_of("main", {CTRL_C}), command_by_name("forward-char"));
}

TEST(LoadFile, AMissingFileFailsQuietly) {
    start_editor();
    CommandFile file("");
    // The directory exists but no file has this name; the load fails and leaves the echo line
    // unchanged.
    std::string missing = file.path + ".missing";
    std::string before = echo_line();
    EXPECT_EQ(load_file(missing.c_str()), STATUS_FALSE);
    EXPECT_EQ(echo_line(), before);
}

TEST(LoadFile, TheCommandOffersTheCurrentDirectory) {
    start_editor();
    type_command("load-file");
    run_until_idle();
    // The prompt is pre-filled with the current directory, ending in a slash.
    EXPECT_EQ(echo_when_keys_ran_out(), std::string("Load file: ") + cwd_with_slash());
}
