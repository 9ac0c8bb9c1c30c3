// Messages and questions on the echo line: the format directives, the cut
// before the right edge, the y-or-n and yes-or-no questions, and silence
// during a macro replay.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "core/command/echo.h"
#include "core/command/macro.h"
#include "core/display/terminal.h"
#include "tests/support/harness.h"
#include "tests/support/mem_term.h"

namespace {

// Puts the keys in the input queue without running anything, so the question or prompt called next
// reads them as its replies.
void queue(const std::string& keys) {
    for (KeyCode key : parse_keys(keys)) kbd_enqueue(key);
}

template <typename... Args>
std::string shown(const char* format, Args... args) {
    echo_message(format, args...);
    return echo_line();
}

TEST(EchoMessage, NumbersPrintTheirFullValue) {
    start_editor();
    // 70000 and -32768 print whole, so %d does not cut its argument to 16 bits.
    EXPECT_EQ(shown("%d %d %d %d", 0, -32768, 32767, 70000), "0 -32768 32767 70000");
    EXPECT_EQ(shown("%d", INT_MIN), std::to_string(INT_MIN));
    // A negative number prints in octal as a sign and then its magnitude: -8 gives "-10".
    EXPECT_EQ(shown("%o %o %o", 8, -8, 0777), "10 -10 777");
    EXPECT_EQ(shown("%ld %ld", 2147483647L, LONG_MIN), "2147483647 " + std::to_string(LONG_MIN));
    EXPECT_EQ(shown("Can't get %ld bytes.", 100000L), "Can't get 100000 bytes.");
}

TEST(EchoMessage, KeyDirectivesPrintKeyNames) {
    start_editor();
    // %c prints key names, and a key with no name prints in octal: 200 is 3*64 + 1*8 + 0, so
    // "0310".
    EXPECT_EQ(shown("%c|%c|%c|%c|%c", 1, 'x', 127, 200, 257), "C-a|x|DEL|0310|Down-Arrow");

    // %k prints the sequence held in keyseq, key by key with blanks between: 24, '4', 6 give "C-x
    // 4 C-f".
    keyseq.count = 3;
    keyseq.keys[0] = 24;
    keyseq.keys[1] = '4';
    keyseq.keys[2] = 6;
    EXPECT_EQ(shown("%k runs"), "C-x 4 C-f runs");
    // With count 0 the sequence prints as nothing at all.
    keyseq.count = 0;
    EXPECT_EQ(shown("<%k>"), "<>");
}

TEST(EchoMessage, TextAndPercentSigns) {
    start_editor();
    // %s shows control characters in caret form: tab (9) as ^I, bell (7) as ^G.
    EXPECT_EQ(shown("[%s]", "a\tb\x07"), "[a^Ib^G]");
    // "%%" gives one percent sign, while an unknown directive prints just its letter, with the "l"
    // before it dropped.
    EXPECT_EQ(shown("100%% %lx %q"), "100% x q");
    // A "%" or "%l" with nothing after it prints nothing.
    EXPECT_EQ(shown("50%"), "50");
    EXPECT_EQ(shown("ends with %l"), "ends with");
    EXPECT_EQ(shown("%s and %d", "text", 5), "text and 5");
}

TEST(EchoMessage, LongTextStopsTwoColumnsBeforeTheEdge) {
    start_editor();
    std::string text(100, 'x');
    text += "tail";
    // 104 characters are shown only up to screen_cols - 2, and the cursor stops there, so "tail"
    // never appears.
    std::string line = shown("%s", text.c_str());
    EXPECT_EQ(line, std::string(screen_cols - 2, 'x'));
    EXPECT_EQ(cursor_col, screen_cols - 2);

    // A control character at the limit goes nowhere either.
    echo_putc(7);
    EXPECT_EQ(echo_line(), line);
    EXPECT_EQ(cursor_col, screen_cols - 2);
}

TEST(EchoMessage, MarksTheLineInUseAndEraseClearsIt) {
    start_editor();
    // Erased first so the check starts from ECHO_CLEAR whatever start_editor left shown.
    echo_erase();
    EXPECT_EQ(echo_state, ECHO_CLEAR);
    echo_message("Something");
    EXPECT_EQ(echo_state, ECHO_SHOWN);
    EXPECT_EQ(echo_line(), "Something");

    // A shorter message leaves nothing of the longer one behind.
    EXPECT_EQ(shown("Hi"), "Hi");

    echo_erase();
    EXPECT_EQ(echo_line(), "");
    EXPECT_EQ(echo_state, ECHO_CLEAR);
}

TEST(EchoMessage, ShowsNothingWhileAMacroIsReplayed) {
    start_editor();
    echo_message("before");
    // macro_replaying is a global the echo code reads; it is reset before the check so later tests
    // see normal output.
    macro_replaying = true;
    echo_message("during %d", 1);
    macro_replaying = false;
    EXPECT_EQ(echo_line(), "before");
}

TEST(EchoReset, ReturnsToTheStartState) {
    start_editor();
    echo_message("x");
    // Sets up the three pieces of state echo_reset must undo: a shown message, a prompt preset and
    // the preset turned off.
    prompt_preset("left over");
    prompt_preset_enabled = false;
    echo_reset();
    EXPECT_EQ(echo_state, ECHO_CLEAR);
    EXPECT_FALSE(in_prompt);
    EXPECT_TRUE(prompt_preset_enabled);
    EXPECT_STREQ(prompt_copy_text(), "");

    // The preset is gone: an immediate RET gives an empty reply.
    char reply[32];
    queue("RET");
    // With no preset, RET alone gives STATUS_FALSE and an empty reply.
    EXPECT_EQ(prompt_read_simple("Q: ", reply, sizeof reply), STATUS_FALSE);
    EXPECT_STREQ(reply, "");
}

TEST(AskYesOrNo, AcceptsTheWordsInAnyCase) {
    struct Case {
        const char* keys;
        CommandStatus status;
    };
    // The words match in any case; RET alone or C-g in mid-word aborts.
    const Case cases[] = {
        {"Y E S RET", STATUS_TRUE}, {"Y e s RET", STATUS_TRUE}, {"y e s RET", STATUS_TRUE},
        {"n o RET", STATUS_FALSE},  {"N O RET", STATUS_FALSE},  {"RET", STATUS_ABORT},
        {"y e C-g", STATUS_ABORT},
    };
    // One editor serves every case; each case's keys end with the key that answers, so the next
    // case starts on an empty queue.
    start_editor();
    for (const Case& c : cases) {
        queue(c.keys);
        EXPECT_EQ(ask_yes_or_no("Really"), c.status) << c.keys;
        EXPECT_FALSE(in_prompt);
    }
    // The line keeps the last question with its partial reply and ^G, and no case beeped, so an
    // abort by C-g is silent.
    EXPECT_EQ(echo_line(), "Really? (yes or no) ye^G");
    EXPECT_EQ(beep_count(), 0);
}

TEST(AskYesOrNo, OtherRepliesBeepAndAskAgain) {
    start_editor();
    // "y" and "nope" are both wrong here: each beeps and asks again behind "Please answer yes or
    // no.", and the final "no" answers.
    queue("y RET n o p e RET n o RET");
    EXPECT_EQ(ask_yes_or_no("Really"), STATUS_FALSE);
    EXPECT_EQ(beep_count(), 2);
    EXPECT_EQ(echo_line(), "Please answer yes or no.  Really? (yes or no) no");

    // After a wrong reply, an empty RET still aborts.
    queue("y RET RET");
    EXPECT_EQ(ask_yes_or_no("Really"), STATUS_ABORT);
}

TEST(AskYOrN, SingleKeys) {
    struct Case {
        const char* keys;
        CommandStatus status;
        int beeps;
    };
    const Case cases[] = {
        {"y", STATUS_TRUE, 0},  {"Y", STATUS_TRUE, 0},    {"n", STATUS_FALSE, 0},
        {"N", STATUS_FALSE, 0}, {"C-g", STATUS_ABORT, 0}, {"x RET n", STATUS_FALSE, 2},
    };
    start_editor();
    for (const Case& c : cases) {
        // Beeps are counted as a difference because the editor, and its count, is shared by all
        // cases.
        int beeps = beep_count();
        queue(c.keys);
        EXPECT_EQ(ask_y_or_n("Save"), c.status) << c.keys;
        EXPECT_EQ(beep_count() - beeps, c.beeps) << c.keys;
        EXPECT_FALSE(in_prompt);
    }
    // After the wrong key q the hint prefixes the question, and the answering y is not echoed.
    queue("q y");
    EXPECT_EQ(ask_y_or_n("Save"), STATUS_TRUE);
    EXPECT_EQ(echo_line(), "Please answer y or n.  Save? (y or n)");
}

TEST(AskYOrN, MenuChoiceCancelsAndRunsAfterwards) {
    start_editor();
    kbd_enqueue(KEY_MENU_COMMAND);
    kbd_enqueue_string("recenter ");
    // The menu key aborts the question, and it and the nine queued characters move to the putback
    // queue to run afterwards: 1 + strlen("recenter ") = 10.
    EXPECT_EQ(ask_y_or_n("Save"), STATUS_ABORT);
    EXPECT_EQ(kbd_count(), 0);
    EXPECT_EQ(kbd_putback_count(), 1 + int(std::strlen("recenter ")));
}

TEST(Questions, AnswerYesSilentlyDuringAReplay) {
    start_editor();
    echo_message("before");
    macro_replaying = true;
    // During a replay both questions answer yes at once, reading no key and leaving the echo line
    // alone.
    EXPECT_EQ(ask_y_or_n("Save"), STATUS_TRUE);
    EXPECT_EQ(ask_yes_or_no("Really"), STATUS_TRUE);
    macro_replaying = false;
    EXPECT_EQ(echo_line(), "before");
    EXPECT_FALSE(keys_ran_out());
}

}  // namespace

// Where the front end has no sound of its own (the DOS screen), the beep is
// the core's message on the echo line, the same on every such front end.
TEST(Beep, WithoutASoundTheEchoLineSaysSo) {
    start_editor();
    // With the memory front end told it has no sound, the beep falls back to the echo-line
    // message.
    mem_term::set_beep_sound(false);
    type_keys("C-b");  // nothing before the start: the command fails with a beep
    EXPECT_EQ(beep_count(), 1);
    EXPECT_EQ(echo_line(), "BEEP BEEP!");
}
