// The line reader: editing keys, the pre-typed default, completion of
// command and buffer names, and replies in keyboard macros.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/command/echo.h"
#include "core/command/macro.h"
#include "core/display/terminal.h"
#include "core/edit/region_cmds.h"
#include "core/text/buffers.h"
#include "tests/support/harness.h"

namespace {

// The reader takes its keys from the keyboard queue, so the keys are parsed from their names and
// queued before prompt_read runs.
void queue(const std::string& keys) {
    for (KeyCode key : parse_keys(keys)) kbd_enqueue(key);
}

// Each repetition is followed by a blank, so ("a", 3) gives "a a a ", ready to be joined with more
// key names.
std::string repeated(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += key + " ";
    return keys;
}

// Queue first, then read: the read returns when it meets RET, LFD or C-g, or when the queued keys
// run out.
CommandStatus read_reply(const std::string& keys, char* reply, int size, int flags,
                         const char* prompt = "Name: ") {
    queue(keys);
    return prompt_read(prompt, reply, size, flags);
}

TEST(PromptRead, EditingKeys) {
    struct Case {
        const char* keys;
        const char* reply;
        CommandStatus status;
        const char* line;
    };
    const Case cases[] = {
        {"a b c RET", "abc", STATUS_TRUE, "Name: abc"},
        {"RET", "", STATUS_FALSE, "Name:"},
        {"a b DEL c RET", "ac", STATUS_TRUE, "Name: ac"},
        {"a b C-h C-h C-h c LFD", "c", STATUS_TRUE, "Name: c"},
        {"a b Delete RET", "a", STATUS_TRUE, "Name: a"},
        {"a b C-u c RET", "c", STATUS_TRUE, "Name: c"},
        {"a b C-x RET", "", STATUS_FALSE, "Name:"},
        {"f o o SPC b a r C-w RET", "foo ", STATUS_TRUE, "Name: foo"},
        {"f o o - SPC C-w x RET", "x", STATUS_TRUE, "Name: x"},
        {"C-q C-g RET", "\x07", STATUS_TRUE, "Name: ^G"},
        {"C-\\ C-u a C-h RET", "\x15", STATUS_TRUE, "Name: ^U"},
        {"a C-q C-a DEL b RET", "ab", STATUS_TRUE, "Name: ab"},
        {"a Down-Arrow b C-q F1 c RET", "abc", STATUS_TRUE, "Name: abc"},
        {"x y C-z z RET", "xyz", STATUS_TRUE, "Name: xyz"},
    };
    start_editor();
    for (const Case& c : cases) {
        char reply[32];
        EXPECT_EQ(read_reply(c.keys, reply, sizeof reply, PROMPT_FRESH), c.status) << c.keys;
        EXPECT_STREQ(reply, c.reply) << c.keys;
        EXPECT_EQ(echo_line(), c.line) << c.keys;
        // The prompt flag is cleared and the queue is empty, so each read consumed exactly its
        // keys up to and including RET or LFD.
        EXPECT_FALSE(in_prompt);
        EXPECT_EQ(kbd_count(), 0) << c.keys;
    }
    EXPECT_EQ(beep_count(), 0);
}

TEST(PromptRead, KeepsAtMostSizeMinusOneCharacters) {
    start_editor();
    // Four bytes hold three characters and the terminator; d and e are dropped without a beep.
    char reply[4];
    EXPECT_EQ(read_reply("a b c d e RET", reply, sizeof reply, PROMPT_FRESH), STATUS_TRUE);
    EXPECT_STREQ(reply, "abc");
    EXPECT_EQ(echo_line(), "Name: abc");
}

TEST(PromptRead, ReplyWiderThanTheLineErasesOnlyWhatIsShown) {
    start_editor();
    char reply[200];
    // 90 characters, 72 of them visible after "Name: "; then 30 rubbed out.
    std::string keys = repeated("a", 45) + repeated("b", 45) + repeated("DEL", 30) + "RET";
    EXPECT_EQ(read_reply(keys, reply, sizeof reply, PROMPT_FRESH), STATUS_TRUE);
    // 45 a's and 45 b's make 90 characters; 30 rub-outs leave 45 a's and 15 b's, 60 in all.
    std::string expected = std::string(45, 'a') + std::string(15, 'b');
    EXPECT_EQ(reply, expected);
    EXPECT_EQ(echo_line(), "Name: " + expected);
}

TEST(PromptRead, CtrlGCancels) {
    start_editor();
    char reply[32];
    EXPECT_EQ(read_reply("a b C-g", reply, sizeof reply, PROMPT_FRESH), STATUS_ABORT);
    // The cancel key shows as ^G after the partial reply, and the read returns STATUS_ABORT.
    EXPECT_EQ(echo_line(), "Name: ab^G");
    EXPECT_FALSE(in_prompt);
}

TEST(PromptRead, MenuCommandCancelsAndRunsAfterwards) {
    start_editor();
    char reply[32];
    kbd_enqueue('a');
    kbd_enqueue(KEY_MENU_COMMAND);
    kbd_enqueue_string("recenter ");
    // The typed 'a' is consumed, and the menu key with the nine characters of "recenter " goes to
    // the putback queue, 10 keys, so the command can run after the cancelled prompt.
    EXPECT_EQ(prompt_read("Name: ", reply, sizeof reply, PROMPT_FRESH), STATUS_ABORT);
    EXPECT_EQ(kbd_count(), 0);
    EXPECT_EQ(kbd_putback_count(), 1 + int(std::strlen("recenter ")));
}

TEST(PromptRead, StartsAfterAMessageUnlessFresh) {
    start_editor();
    char reply[32];
    echo_message("Hello");
    // Without PROMPT_FRESH the prompt follows the message after one blank, and the cursor ends at
    // column 13, the end of "Hello Name: x".
    EXPECT_EQ(read_reply("x RET", reply, sizeof reply, 0), STATUS_TRUE);
    EXPECT_EQ(echo_line(), "Hello Name: x");
    EXPECT_EQ(cursor_col, int(std::strlen("Hello Name: x")));

    echo_message("Hello");
    EXPECT_EQ(read_reply("x RET", reply, sizeof reply, PROMPT_FRESH), STATUS_TRUE);
    EXPECT_EQ(echo_line(), "Name: x");
}

TEST(PromptRead, SimpleFormatsItsArgumentsAndReturnsTheCursor) {
    start_editor();
    char reply[32];
    echo_message("Hello");
    queue("7 RET");
    // The prompt is built printf-style from the extra arguments, and afterward the cursor is back
    // at column 0.
    EXPECT_EQ(prompt_read_simple("Line %d of %s: ", reply, sizeof reply, 5, "x"), STATUS_TRUE);
    EXPECT_STREQ(reply, "7");
    EXPECT_EQ(echo_line(), "Line 5 of x: 7");
    EXPECT_EQ(cursor_col, 0);
    EXPECT_STREQ(prompt_copy_text(), "Line 5 of x: 7");
}

TEST(PromptRead, CopyHoldsPromptAndWholeReplyWithinBounds) {
    start_editor();
    char reply[1000];
    // 508 keys and RET: about all the key queue holds.
    std::string keys = repeated("q", 508) + "RET";
    // The 1000-byte reply takes all 508 characters, but the copy stops at 511: six for "Name: "
    // and 505 of the reply.
    EXPECT_EQ(read_reply(keys, reply, sizeof reply, PROMPT_FRESH), STATUS_TRUE);
    EXPECT_EQ(std::strlen(reply), 508u);
    std::string copy = prompt_copy_text();
    EXPECT_EQ(copy, "Name: " + std::string(505, 'q'));
}

// The default arrives as typed keys once the prompt is up; with nothing
// typed after it the reader runs out of keys and is cancelled.
TEST(PromptPreset, IsTypedAfterTypeAheadIntoTheNextPromptOnly) {
    start_editor();
    char reply[512];
    prompt_preset("c:\\work\\");
    // The default is typed after the already queued "z", giving "zc:\\work\\"; with no RET left
    // the read is cancelled.
    EXPECT_EQ(read_reply("z", reply, sizeof reply, PROMPT_FRESH), STATUS_ABORT);
    EXPECT_EQ(echo_line(), "Name: zc:\\work\\^G");
    EXPECT_STREQ(prompt_copy_text(), "Name: zc:\\work\\");

    // The default was used up by the first prompt, so this RET meets an empty reply.
    EXPECT_EQ(read_reply("RET", reply, sizeof reply, PROMPT_FRESH), STATUS_FALSE);
    EXPECT_EQ(kbd_count(), 0);

    // With the flag cleared, prompt_preset ignores the text and sets the flag again, so this read
    // also starts empty.
    prompt_preset_enabled = false;
    prompt_preset("skipped");
    EXPECT_TRUE(prompt_preset_enabled);
    EXPECT_EQ(read_reply("RET", reply, sizeof reply, PROMPT_FRESH), STATUS_FALSE);
    EXPECT_EQ(kbd_count(), 0);

    // A 300-character default is cut to 255 characters.
    prompt_preset(std::string(300, 'p').c_str());
    EXPECT_EQ(read_reply("", reply, sizeof reply, PROMPT_FRESH), STATUS_ABORT);
    EXPECT_EQ(prompt_copy_text(), "Name: " + std::string(255, 'p'));
}

TEST(PromptRead, FileListingKeyQueuesTheFilesCommand) {
    struct Case {
        const char* keys;
        bool defining;       // a keyboard macro is being defined
        const char* queued;  // after the named-command key; C-q is \x11
    };
    // A blank or control character in the pattern is quoted, as the files
    // command reads its pattern up to a blank; the listing's key cancels the
    // prompt even while a macro is defined (it ends the definition anyway).
    const Case cases[] = {
        {"a . c SPC", false, "%-files a.c "},
        {"a C-q SPC b TAB", false, "%-files a\x11 b "},
        {"a C-q C-a SPC", false, "%-files a\x11\x01 "},
        {"a . c SPC", true, "%-files a.c "},
    };
    // Each case starts a new editor, so neither queued keys nor macro state carry over between
    // cases.
    for (const Case& c : cases) {
        start_editor();
        macro_defining = c.defining;
        char reply[64];
        EXPECT_EQ(read_reply(c.keys, reply, sizeof reply, PROMPT_FRESH | PROMPT_FILE), STATUS_ABORT)
            << c.keys;
        // After kbd_replay_putback, the put-back keys are read back with kbd_dequeue and compared
        // with the menu key followed by the expected command text.
        kbd_replay_putback();
        std::vector<KeyCode> waiting;
        for (KeyCode key; kbd_dequeue(&key);) waiting.push_back(key);
        std::vector<KeyCode> expected = {KEY_MENU_COMMAND};
        for (const char* p = c.queued; *p; ++p) expected.push_back(KeyCode(*p));
        EXPECT_EQ(waiting, expected) << c.keys;
        macro_defining = false;
    }
}

TEST(PromptThroughTheLoop, FileListingTakesAPatternWithABlank) {
    start_editor();
    // C-u clears whatever the file prompt starts with, then "a", a quoted blank and "b" make the
    // pattern; the buffer that appears is named "a b*.*".
    type_keys("C-x C-f C-u a C-q SPC b SPC");
    EXPECT_FALSE(keys_ran_out());
    EXPECT_NE(find_buffer("a b*.*", false), nullptr);
    // While a macro is defined the listing still cancels the prompt.
    type_keys("C-x ( C-x C-f C-u c d SPC");
    EXPECT_FALSE(keys_ran_out());
    EXPECT_NE(find_buffer("cd*.*", false), nullptr);
    // The listing key ended the macro definition begun by C-x (.
    EXPECT_FALSE(macro_defining);
}

struct CompletionCase {
    const char* keys;
    CommandStatus status;
    const char* reply;
    const char* line;
};

// An aborted read's reply is not compared, since the cases give none for it; the echo line is
// always compared.
void check_completion(const CompletionCase& c, int flags, const char* prompt) {
    char reply[128];
    EXPECT_EQ(read_reply(c.keys, reply, sizeof reply, flags, prompt), c.status) << c.keys;
    if (c.status != STATUS_ABORT) {
        EXPECT_STREQ(reply, c.reply) << c.keys;
    }
    EXPECT_EQ(echo_line(), c.line) << c.keys;
}

TEST(PromptCompletion, CommandNames) {
    // SPC completes up to the next hyphen ("spl" to "split-"), TAB as far as the names agree, and
    // RET completes a unique prefix. A name with no match ("zz") or more than one ("s") keeps the
    // prompt open, so C-g is needed to end it.
    const CompletionCase cases[] = {
        {"s p l SPC C-g", STATUS_ABORT, "", "M-x split-^G"},
        {"s p l SPC SPC C-g", STATUS_ABORT, "", "M-x split-window-^G"},
        {"s p l TAB RET", STATUS_TRUE, "split-window-vertically", "M-x split-window-vertically"},
        {"s p l RET", STATUS_TRUE, "split-window-vertically", "M-x split-window-vertically"},
        {"s c r o l l - o n SPC C-g", STATUS_ABORT, "", "M-x scroll-one-^G"},
        {"s c r o l l - o n SPC SPC u TAB RET", STATUS_TRUE, "scroll-one-line-up",
         "M-x scroll-one-line-up"},
        // An exact name is accepted though a longer one starts with it.
        {"n e w l i n e RET", STATUS_TRUE, "newline", "M-x newline"},
        {"n e w l SPC C-g", STATUS_ABORT, "", "M-x newline^G"},
        // Notes appear for a moment; the reply and the prompt stay.
        {"n e w l i n e TAB C-g", STATUS_ABORT, "", "M-x newline^G"},
        {"z z RET C-g", STATUS_ABORT, "", "M-x zz^G"},
        {"s RET C-g", STATUS_ABORT, "", "M-x s^G"},
        {"s c r o l l - o TAB DEL u p RET", STATUS_TRUE, "scroll-up", "M-x scroll-up"},
    };
    start_editor();
    for (const CompletionCase& c : cases)
        check_completion(c, PROMPT_FRESH | PROMPT_COMMAND, "M-x ");
}

TEST(PromptCompletion, CommandNameResults) {
    struct Case {
        const char* text;
        KeyCode key;
        int result;
        const char* after;
    };
    // A positive result is the number of characters added: "spl" to "split-" adds 3, and to
    // "split-window-vertically" adds 20. -1 is an exact name on RET, -2 is no match ("zz", "!"),
    // and -3 is a match that adds nothing, including an empty reply.
    const Case cases[] = {
        {"spl", ' ', 3, "split-"},
        {"spl", '\t', 20, "split-window-vertically"},
        {"newline", '\r', -1, "newline"},
        {"newline", '\t', -3, "newline"},
        {"scroll-o", ' ', -3, "scroll-o"},
        {"zz", '\t', -2, "zz"},
        {"", ' ', -3, ""},
        {"!", '\t', -2, "!"},
        {"%-cr", '\t', 9, "%-crash-check"},
        {"yan", '\r', 1, "yank"},
    };
    start_editor();
    for (const Case& c : cases) {
        char text[64];
        std::strcpy(text, c.text);
        EXPECT_EQ(complete_command_name(text, sizeof text, c.key), c.result) << c.text;
        EXPECT_STREQ(text, c.after) << c.text;
    }
    // Eight bytes hold seven characters, so the completion stops at "split-w" and reports 4 added.
    char small[8] = "spl";
    EXPECT_EQ(complete_command_name(small, sizeof small, '\t'), 4);
    EXPECT_STREQ(small, "split-w");
}

TEST(PromptCompletion, BufferNames) {
    start_editor();
    // Creating "notes" and "notebook" makes TAB on "no" stop at their common prefix "note".
    ASSERT_NE(find_buffer("notes", true), nullptr);
    ASSERT_NE(find_buffer("notebook", true), nullptr);
    const CompletionCase cases[] = {
        {"n o TAB C-g", STATUS_ABORT, "", "Buffer: note^G"},
        {"n o t e b TAB RET", STATUS_TRUE, "notebook", "Buffer: notebook"},
        {"n o t e s TAB RET", STATUS_TRUE, "notes", "Buffer: notes"},
        {"* SPC RET", STATUS_TRUE, "*scratch*", "Buffer: *scratch*"},
        {"SPC x TAB C-g", STATUS_ABORT, "", "Buffer: x^G"},
        // RET takes the reply as typed: buffer names are not completed by it.
        {"n o RET", STATUS_TRUE, "no", "Buffer: no"},
    };
    for (const CompletionCase& c : cases)
        check_completion(c, PROMPT_FRESH | PROMPT_BUFFER, "Buffer: ");

    // A completion that does not fit stops one character short of the room.
    char reply[4];
    EXPECT_EQ(
        read_reply("n o TAB RET", reply, sizeof reply, PROMPT_FRESH | PROMPT_BUFFER, "Buffer: "),
        STATUS_TRUE);
    EXPECT_STREQ(reply, "not");
    EXPECT_EQ(echo_line(), "Buffer: not");
}

TEST(PromptCompletionDeathTest, BrokenCallsStopTheProgram) {
    char reply[8] = "";
    // start_editor is inside the death statement so that it runs in the child process that is
    // expected to die. The message must name the bad argument: flags in the first call, c in the
    // second.
    EXPECT_DEATH(
        {
            start_editor();
            complt(PROMPT_FRESH, ' ', reply, 0, sizeof reply);
        },
        "broken complt call: flags");
    EXPECT_DEATH(
        {
            start_editor();
            complt(PROMPT_BUFFER, 'x', reply, 0, sizeof reply);
        },
        "broken complt call: c");
}

TEST(PromptThroughTheLoop, NamedCommandIsCompletedAndRun) {
    start_editor("1\n2\n3\n4\n5");
    // Two SPCs take "goto-l" to "goto-line", RET runs it, and the command's own prompt reads "3".
    type_keys("ESC x g o t o - l SPC SPC RET 3 RET");
    EXPECT_EQ(dot_line_number(), 3);
    EXPECT_EQ(echo_line(), "Goto line: 3");
    EXPECT_FALSE(keys_ran_out());
}

TEST(PromptThroughTheLoop, NoMatchLeavesThePromptOpen) {
    start_editor("1\n2\n3");
    // The RET on "zz" finds no match and leaves the prompt open; the two DELs erase "zz" before
    // the real name is typed.
    type_keys("ESC x z z RET DEL DEL g o t o - l i n e RET 2 RET");
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(beep_count(), 0);
    EXPECT_FALSE(keys_ran_out());
}

TEST(PromptThroughTheLoop, MacroReplaysTheReplyWithoutAsking) {
    start_editor("1\n2\n3\n4\n5\n6");
    type_keys("C-x ( ESC x g o t o - l i n e RET 4 RET C-x )");
    EXPECT_EQ(dot_line_number(), 4);
    type_keys("ESC <");
    EXPECT_EQ(dot_line_number(), 1);
    type_keys("C-x e");
    EXPECT_EQ(dot_line_number(), 4);
    EXPECT_FALSE(keys_ran_out());
}

// A command that asks three things, for recording and replaying directly.
std::vector<std::string> replies;
CommandStatus yes_answer = STATUS_FALSE;

CommandStatus asking_command(int, int16_t) {
    char reply[32];
    prompt_read("A: ", reply, sizeof reply, PROMPT_FRESH);
    replies.push_back(reply);
    yes_answer = ask_yes_or_no("Sure");
    prompt_read("B: ", reply, sizeof reply, PROMPT_FRESH);
    replies.push_back(reply);
    return STATUS_TRUE;
}

// The macro records asking_command, which is then run directly on queued keys: "ab" for A, "yes"
// for the question, and "c" for B.
TEST(PromptMacro, RepliesAreRecordedButYesOrNoIsNot) {
    start_editor();
    ASSERT_EQ(start_kbd_macro(0, 1), STATUS_TRUE);
    macro_record(asking_command);
    queue("a b RET y e s RET c RET");
    asking_command(0, 1);
    ASSERT_EQ(replies, (std::vector<std::string>{"ab", "c"}));
    macro_record(end_kbd_macro);
    end_kbd_macro(0, 1);

    // The results are reset so that what follows comes only from the replay.
    replies.clear();
    yes_answer = STATUS_FALSE;
    echo_message("before");
    prompt_preset("pre");
    // The replay answers both prompts from the recording and still asks the yes-or-no question.
    // With no key queued, the answer stays TRUE and the echo line keeps "before".
    EXPECT_EQ(call_last_kbd_macro(0, 1), STATUS_TRUE);
    EXPECT_EQ(replies, (std::vector<std::string>{"ab", "c"}));
    EXPECT_EQ(yes_answer, STATUS_TRUE);
    EXPECT_EQ(echo_line(), "before");
    EXPECT_FALSE(keys_ran_out());

    // The default meant for a replayed prompt does not leak into the next one.
    char reply[32];
    // The "pre" default set before the replay is not typed into this prompt, so with no keys the
    // read is cancelled on an empty reply.
    EXPECT_EQ(read_reply("", reply, sizeof reply, PROMPT_FRESH), STATUS_ABORT);
    EXPECT_EQ(echo_line(), "Name: ^G");
}

}  // namespace
