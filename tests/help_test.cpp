// Help: describe-key-briefly, describe-bindings, apropos and help-help,
// with maps that lead back to themselves, and named-command keys arriving
// while a help or binding command reads keys.
#include <gtest/gtest.h>

#include <string>

#include "core/command/bind.h"
#include "core/command/dispatch.h"
#include "core/command/keymap.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

namespace {

// Pending work runs first, so the listing is complete before it is read. A missing *help* buffer
// gives "", and find_buffer with false returns null for a missing buffer, as the Quit test below
// relies on.
std::string help_text() {
    run_until_idle();
    Buffer* help = find_buffer("*help*", false);
    return help ? text_of(help) : "";
}

// Wrapping the text in newlines lets the first and last lines match, and a line matches only
// whole: "C-h a" does not match "C-h a           apropos".
bool has_line(const std::string& text, const std::string& line) {
    return ("\n" + text + "\n").find("\n" + line + "\n") != std::string::npos;
}

// Binds the key sequence (printed notation) in map to a command or map name.
void bind(const char* map, const char* keys, const char* name) {
    std::vector<KeyCode> sequence = parse_keys(keys);
    // Because this is a void helper, a failed ASSERT returns from bind only; the calling test goes
    // on.
    ASSERT_EQ(bind_key_sequence(keymap_by_name(map), name, sequence.data(), int(sequence.size())),
              STATUS_TRUE);
}

struct DescribeCase {
    const char* keys;  // after C-h c
    const char* mode;  // switched on first, or null
    const char* echo;
};

TEST(DescribeKeyBriefly, NamesWhatTheKeysRun) {
    const DescribeCase cases[] = {
        {"C-x C-f", nullptr, "C-x C-f runs the command 'find-file'"},
        {"C-c", nullptr, "C-c is not bound to any function"},
        {"C-x C-e", nullptr, "C-x C-e is not bound to any function"},
        {"a", nullptr, "a runs the command 'self-insert-command'"},
        {"ESC x", nullptr, "ESC x runs the command 'execute-extended-command'"},
        {"M-x", nullptr, "ESC x runs the command 'execute-extended-command'"},
        {"C-x 4 C-f", nullptr, "C-x 4 C-f runs the command 'find-file-other-window'"},
        {"ESC Q", nullptr, "ESC Q runs the command 'fill-paragraph'"},
        {"C-h c", nullptr, "C-h c runs the command 'describe-key-briefly'"},
        {"C-z", nullptr, "C-z runs the command 'shell-command'"},
        {"TAB", nullptr, "TAB is bound to an unnamed function"},
        {")", "cmode", ") is bound to an unnamed function"},
        {"SPC", "auto-fill-mode", "SPC runs the command 'insert-with-wrap'"},
        {"C-x C-f", "auto-fill-mode", "C-x C-f runs the command 'find-file'"},
        {"RET", "auto-indent-mode", "RET runs the command 'newline-and-indent'"},
        {"x", "auto-indent-mode", "x runs the command 'self-insert-command'"},
        {"C-c", "cmode", "C-c is not bound to any function"},
    };
    // Each case starts a fresh editor so no mode carries over. keys_ran_out being false shows the
    // command read exactly the keys it was given. The empty buffer shows the described key was not
    // run: "a" is not inserted.
    for (const DescribeCase& c : cases) {
        start_editor();
        if (c.mode) type_command(c.mode);
        type_keys(std::string("C-h c ") + c.keys);
        EXPECT_EQ(echo_line(), c.echo) << c.keys;
        EXPECT_FALSE(keys_ran_out()) << c.keys;
        EXPECT_EQ(buffer_text(), "") << c.keys;
    }
}

TEST(DescribeKeyBriefly, PromptShowsTheKeysSoFar) {
    start_editor();
    type_keys("C-h c C-x");
    EXPECT_TRUE(keys_ran_out());
    // C-x alone is a prefix, so the command is still reading. Its prompt shows the keys so far,
    // with a trailing dash.
    EXPECT_EQ(echo_when_keys_ran_out(), "Describe key briefly: C-x-");
}

// A map leading back to itself: the reader stops after eight keys, as the
// dispatcher does, and the keys typed after them run as typed.
TEST(DescribeKeyBriefly, ReadsAtMostEightKeys) {
    start_editor();
    // esc prefix now leads to itself on C-c, so ESC C-c C-c ... never reaches a command. The
    // reader stops at ESC plus seven C-c, eight keys in all, and the final x is inserted as typed.
    bind("esc prefix", "C-c", "esc prefix");
    type_keys("C-h c ESC C-c C-c C-c C-c C-c C-c C-c x");
    EXPECT_EQ(echo_line(), "ESC C-c C-c C-c C-c C-c C-c C-c is not bound to any function");
    EXPECT_EQ(buffer_text(), "x");
}

TEST(DescribeBindings, ListsEveryMapWithItsPrefixKeys) {
    start_editor("text");
    type_keys("C-h b");
    const std::string text = help_text();
    // Key texts are padded to 16 columns: "NUL" is followed by 13 spaces. Runs of keys bound to
    // one command show as ranges such as "SPC .. ~".
    for (const char* line :
         {"Global bindings:", "NUL             set-mark-command", "C-h             help",
          "C-x             c-x prefix", "ESC             esc prefix",
          "SPC .. ~        self-insert-command", "0200 .. 0377    self-insert-command",
          "Control-Home    backward-paragraph", "C-h a           apropos",
          "C-h C-h         help-help", "C-x C-f         find-file",
          "C-x f           set-fill-column", "C-x 4 C-f       find-file-other-window",
          "C-x 4 b         switch-to-buffer-other-window", "ESC q           fill-paragraph",
          "ESC [           backward-paragraph", "C-z             shell-command"})
        EXPECT_TRUE(has_line(text, line)) << line;
    // Unbound keys and unnamed commands are left out.
    EXPECT_FALSE(has_line(text, "C-c             map_fallthrough"));
    // TAB is bound to an unnamed function, so it has no line.
    EXPECT_EQ(text.find("TAB "), std::string::npos);
    // With no mode switched on, there is no local section.
    EXPECT_EQ(text.find("Local keybindings"), std::string::npos);
    // The listing follows the maps' order: the main map, then the prefixes.
    EXPECT_LT(text.find("DEL             delete-backward-char"), text.find("C-h a "));
    EXPECT_LT(text.find("C-h a "), text.find("C-x C-b "));
    EXPECT_LT(text.find("C-x C-b "), text.find("C-x 4 C-f "));
    EXPECT_LT(text.find("C-x 4 C-f "), text.find("ESC C-g "));
    // The listing goes to a read-only *help* buffer in a second window, while the current window
    // keeps showing "text".
    Buffer* help = find_buffer("*help*", false);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->flags & BUF_READONLY);
    EXPECT_EQ(window_count(), 2);
    EXPECT_EQ(buffer_text(), "text");  // the current window stays
}

TEST(DescribeBindings, ModesComeFirstNewestFirst) {
    start_editor();
    type_command("auto-fill-mode");
    type_command("cmode");
    type_keys("C-h b");
    const std::string text = help_text();
    const size_t c_mode = text.find("Local keybindings for mode C:");
    const size_t fill = text.find("Local keybindings for mode fill:");
    const size_t global = text.find("Global bindings:");
    ASSERT_NE(c_mode, std::string::npos);
    ASSERT_NE(fill, std::string::npos);
    // cmode was switched on last, so its section comes before fill's, and both come before the
    // global bindings.
    EXPECT_LT(c_mode, fill);
    EXPECT_LT(fill, global);
    EXPECT_TRUE(has_line(text, "SPC             insert-with-wrap"));
}

TEST(DescribeBindings, AgainReplacesTheListing) {
    start_editor();
    type_keys("C-h b");
    const std::string first = help_text();
    type_keys("C-x o C-h b");
    // Asking again, after moving to the other window, gives the same listing in place of the old
    // one, and nothing beeps.
    EXPECT_EQ(help_text(), first);
    EXPECT_EQ(beep_count(), 0);
}

// Maps bound so that they lead back to themselves, at the top and below:
// the listings end and show each key once.
TEST(DescribeBindings, AMapCycleEnds) {
    start_editor();
    // The three bindings make maps lead back to themselves, at the top level, inside esc prefix,
    // and through C-x C-q into esc prefix.
    bind("main", "C-c", "main");
    bind("esc prefix", "C-c", "esc prefix");
    bind("c-x prefix", "C-q", "esc prefix");
    type_keys("C-h b");
    const std::string text = help_text();
    EXPECT_TRUE(has_line(text, "C-c             main"));
    EXPECT_TRUE(has_line(text, "ESC C-c         esc prefix"));
    EXPECT_TRUE(has_line(text, "C-x C-q         esc prefix"));
    // esc prefix is reached again through C-x C-q, and its C-c line shows once under that path;
    // the loops are never followed a second time.
    EXPECT_TRUE(has_line(text, "C-x C-q C-c     esc prefix"));
    EXPECT_EQ(text.find("C-c C-c"), std::string::npos);
    EXPECT_EQ(text.find("ESC C-c C-c"), std::string::npos);
    type_keys("C-h a s e t - m a r k RET");
    // apropos goes through the same looping maps and still finds set-mark-command's single key,
    // NUL.
    EXPECT_TRUE(has_line(help_text(), "set-mark-command                NUL"));
}

TEST(DescribeBindings, LongKeyTextsAreNotCut) {
    start_editor();
    // A chain of new prefix maps, each key name long.
    bind("main", "Control-PgUp Control-PgDn Control-Home Control-End Control-Left", "what-line");
    type_keys("C-h b");
    // The five key names run past the 16-column field. They are shown in full, followed by one
    // space, not cut.
    EXPECT_TRUE(has_line(
        help_text(), "Control-PgUp Control-PgDn Control-Home Control-End Control-Left what-line"));
    type_keys("C-h a w h a t - l RET");
    // apropos pads names to 32 columns and shows the long key text in full after the name.
    EXPECT_TRUE(has_line(help_text(),
                         "what-line                       Control-PgUp Control-PgDn "
                         "Control-Home Control-End Control-Left"));
}

TEST(Apropos, ListsMatchingCommandsWithTheirKeys) {
    start_editor();
    type_keys("C-h a w i n d o w RET");
    const std::string text = help_text();
    // A command with no key, previous-window here, appears as its name alone.
    for (const char* line :
         {"delete-other-windows            C-x 1", "delete-window                   C-x 0",
          "split-window-vertically         C-x 2", "switch-to-buffer-other-window   C-x 4 b",
          "enlarge-window                  C-x ^", "previous-window",
          "scroll-other-window             ESC C-v"})
        EXPECT_TRUE(has_line(text, line)) << line;
    // No internal name, which starts with '%', is listed.
    EXPECT_EQ(text.find("%"), std::string::npos);
}

TEST(Apropos, RangesPrefixesAndSharedFunctions) {
    start_editor();
    // An empty pattern lists every command. A command's keys are joined with ", ", as
    // keyboard-quit's five show, and ranges appear as in describe-bindings.
    type_keys("C-h a RET");
    const std::string text = help_text();
    for (const char* line :
         {"self-insert-command             SPC .. ~, 0200 .. 0377",
          "c-x prefix                      C-x", "esc prefix                      ESC",
          "help                            C-h", "c-x 4 prefix                    C-x 4",
          "beginning-of-line               C-a, Home",
          "keyboard-quit                   C-g, C-h C-g, C-x C-g, C-x 4 C-g, ESC C-g",
          "blink-matching-paren", "cmode", "alarms", "compile"})
        EXPECT_TRUE(has_line(text, line)) << line;
    EXPECT_EQ(text.find("%-"), std::string::npos);
    // Every name of the table but the internal ones has its line.
    int lines = 1;
    for (char c : text) lines += c == '\n';
    int names = 0;
    for (int i = 0; i < command_count(); ++i) names += command_entry(i).name[0] != '%';
    EXPECT_EQ(lines, names);
}

TEST(Apropos, QuitLeavesNoListing) {
    start_editor();
    type_keys("C-h a C-g");
    // C-g at the pattern prompt ends apropos with "Quit", and no *help* buffer is made.
    EXPECT_EQ(echo_line(), "Quit");
    EXPECT_EQ(find_buffer("*help*", false), nullptr);
}

TEST(HelpHelp, RunsTheHelpKeyTyped) {
    start_editor();
    type_keys("C-h C-h");
    EXPECT_TRUE(keys_ran_out());
    // C-h C-h prompts with the help keys and waits. The key typed next then runs as if it had
    // followed C-h, as c and b show below.
    EXPECT_EQ(echo_when_keys_ran_out(), "a b c:");
    start_editor();
    type_keys("C-h C-h C-h c C-x C-s");
    EXPECT_EQ(echo_line(), "C-x C-s runs the command 'save-buffer'");
    start_editor();
    type_keys("C-h C-h b");
    EXPECT_TRUE(has_line(help_text(), "Global bindings:"));
}

// A named-command key (a menu choice or a front-end request) arriving while
// these commands read keys is not taken as a key: the command ends with
// "Quit" and the named command runs after it.
TEST(NamedCommandKey, EndsCommandsThatReadKeysAndRunsAfter) {
    struct Case {
        const char* command;  // run by name first, or null
        const char* keys;
    };
    const Case cases[] = {{nullptr, "C-h c"},       {nullptr, "C-h c C-x"},
                          {nullptr, "C-h C-h"},     {"global-set-key", ""},
                          {"local-set-key", "C-x"}, {"global-unset-key", "ESC"}};
    for (const Case& c : cases) {
        const std::string label = std::string(c.command ? c.command : "") + " " + c.keys;
        start_editor("a\nb\nc");
        if (c.command) type_command(c.command);
        if (*c.keys) type_keys(c.keys);
        queue_command_name("end-of-buffer");
        run_until_idle();
        EXPECT_EQ(dot_line_number(), 3) << label;
        EXPECT_EQ(dot_offset(), 1) << label;
        EXPECT_EQ(beep_count(), 1) << label;
        EXPECT_FALSE(keys_ran_out()) << label;
        // These checks hold in every case, including the ones that started global-unset-key on ESC
        // and local-set-key on C-x.
        EXPECT_EQ(binding_of("main", parse_keys("C-x")), nullptr) << label;
        EXPECT_EQ(binding_of("main", parse_keys("ESC")), nullptr) << label;
    }
}

}  // namespace

namespace {

// The names of help, paragraphs, modes, brackets and this build's shell
// command are in the table, each reaching its command by M-x.
TEST(CommandNames, HelpParagraphModeAndShellNamesAreThere) {
    start_editor();
    for (const char* name : {"alarms",
                             "apropos",
                             "auto-fill-mode",
                             "auto-indent-mode",
                             "backward-paragraph",
                             "blink-match",
                             "blink-matching-paren",
                             "cmode",
                             "compile",
                             "describe-bindings",
                             "describe-key-briefly",
                             "fill-paragraph",
                             "forward-paragraph",
                             "goto-match",
                             "help-help",
                             "insert-with-wrap",
                             "kill-paragraph",
                             "overwrite-mode",
                             "set-default-mode",
                             "set-fill-column",
                             "shell-command"}) {
        // With false, command_index gives a negative index for an unknown name, which the ASSERT
        // catches. Each name must also reach the same function through command_by_name.
        const int index = command_index(name, false);
        ASSERT_GE(index, 0) << name;
        EXPECT_NE(command_entry(index).fn, nullptr) << name;
        EXPECT_EQ(command_by_name(name), command_entry(index).fn) << name;
    }
    // blink-matching-paren and cmode share one function, and command_name_of reports it as
    // blink-matching-paren.
    EXPECT_EQ(command_by_name("blink-matching-paren"), command_by_name("cmode"));
    EXPECT_STREQ(command_name_of(command_by_name("cmode")), "blink-matching-paren");
    // Reachable by name: M-x set-fill-column with an argument.
    type_keys("ESC 3 3");
    type_command("set-fill-column");
    EXPECT_EQ(echo_line(), "Fill column set to 33");
}

}  // namespace
