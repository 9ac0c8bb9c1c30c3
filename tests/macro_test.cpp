// Keyboard macros: recording commands, typed text and prompt replies.
#include <gtest/gtest.h>

#include <string>

#include "core/command/macro.h"
#include "core/text/buffers.h"
#include "tests/support/harness.h"

TEST(Macro, TypedTextReplaysWithACount) {
    start_editor();
    type_keys("C-x ( a b c RET C-x )");
    EXPECT_EQ(echo_line(), "End Keyboard Macro Definition.");
    type_keys("C-x e");
    EXPECT_EQ(buffer_text(), "abc\nabc\n");
    type_keys("C-u 3 C-x e");
    EXPECT_EQ(buffer_text(), "abc\nabc\nabc\nabc\nabc\n");
}

TEST(Macro, PromptRepliesReplayWithoutAsking) {
    start_editor("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11");
    type_keys("C-x (");
    type_command("goto-line");
    type_keys("1 0 RET C-x )");
    EXPECT_EQ(dot_line_number(), 10);
    type_keys("ESC <");
    type_keys("C-x e");
    EXPECT_EQ(dot_line_number(), 10);
    EXPECT_FALSE(keys_ran_out());
}

TEST(Macro, FailureOrQuitEndsTheDefinition) {
    start_editor();
    type_keys("C-x ( x");
    run_until_idle();
    EXPECT_TRUE(macro_defining);
    type_keys("C-g");
    run_until_idle();
    EXPECT_FALSE(macro_defining);
    type_keys("C-x ( C-x e");  // calling while defining fails
    run_until_idle();
    EXPECT_FALSE(macro_defining);
    type_keys("C-x ( C-x (");
    EXPECT_EQ(echo_line(), "Already defining macro!");
}

TEST(Macro, ArgumentsAreRecorded) {
    start_editor("a b c d e f");
    type_keys("C-x ( C-u 2 ESC f C-x ) ESC <");
    type_keys("C-x e");
    EXPECT_EQ(dot_offset(), 4);
}

TEST(Macro, ADefinitionStartedFromACommandLineKeepsItsOwnText) {
    start_editor();
    type_keys("C-x ( x y C-x )");
    type_command("eval-expression");
    type_keys("s t a r t - k b d - m a c r o RET");
    run_until_idle();
    EXPECT_TRUE(macro_defining);
    type_keys("a b c C-x ) C-x e");
    EXPECT_EQ(buffer_text(), "xyabcabc");
}

TEST(Macro, AnArgumentGivenInsideAnotherReplaysAsTyped) {
    // The inner argument command's count is the one the command gets.
    struct Case {
        const char* start;
        const char* keys;  // recorded, then replayed once
        const char* text;
        int dot;
    };
    const Case cases[] = {
        {"", "C-u 5 C-u x", "xxxxxxxx", 8},
        {"", "ESC 5 ESC 3 x", "xxxxxx", 6},
        {"abcdefghijklmnop", "C-u 2 C-u C-f", "abcdefghijklmnop", 8},
        {"abcdefghijklmnop", "C-u 3 C-f", "abcdefghijklmnop", 6},
    };
    for (const Case& c : cases) {
        start_editor(c.start);
        type_keys(std::string("C-x ( ") + c.keys + " C-x ) C-x e");
        EXPECT_EQ(buffer_text(), c.text) << c.keys;
        EXPECT_EQ(dot_offset(), c.dot) << c.keys;
        EXPECT_FALSE(keys_ran_out()) << c.keys;
    }
}

namespace {

std::string repeat_keys(const char* key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += std::string(" ") + key;
    return keys;
}

}  // namespace

TEST(Macro, TwoHundredFiftySixSlotsAtMost) {
    // 255 commands and the end fill the slots exactly: the macro replays.
    start_editor(std::string(600, 'x').c_str());
    type_keys("C-x (" + repeat_keys("C-f", 255) + " C-x )");
    run_until_idle();
    EXPECT_EQ(macro_slot_count(), 256);
    type_keys("ESC < C-x e");
    EXPECT_EQ(dot_offset(), 255);
    EXPECT_EQ(beep_count(), 0);
    // One more command overflows: nothing after it is recorded, and the
    // macro cannot be replayed.
    start_editor(std::string(600, 'x').c_str());
    type_keys("C-x (" + repeat_keys("C-f", 300) + " C-x )");
    run_until_idle();
    EXPECT_EQ(macro_slot_count(), 256);
    type_keys("ESC < C-x e");
    EXPECT_EQ(dot_offset(), 0);
    EXPECT_EQ(beep_count(), 1);
}

// At the limit an argument's count no longer fits; the typed text that
// takes the argument's place must not take other commands' slots with it.
TEST(Macro, AnArgumentAtTheLimitKeepsTheOtherSlots) {
    start_editor(std::string(300, 'x').c_str());
    type_keys("C-x (" + repeat_keys("C-f", 254) + " C-u 3 a C-x )");
    run_until_idle();
    EXPECT_EQ(macro_slot_count(), 256);
    type_keys("ESC < C-x e");
    EXPECT_EQ(buffer_text(), std::string(254, 'x') + "aaaaaa" + std::string(46, 'x'));
    EXPECT_EQ(dot_offset(), 257);
    // The same a little below the limit records the count as usual.
    start_editor(std::string(300, 'x').c_str());
    type_keys("C-x (" + repeat_keys("C-f", 250) + " C-u 3 a ESC 2 C-f C-x )");
    type_keys("ESC < C-x e");
    EXPECT_EQ(buffer_text(), std::string(250, 'x') + "aaaaaa" + std::string(50, 'x'));
    EXPECT_EQ(dot_offset(), 255);
}

TEST(Macro, YesOrNoQuestionsAreAnsweredYes) {
    start_editor();
    type_keys("C-x b o n e RET a C-x b RET C-x b t w o RET b C-x b RET");
    type_keys("C-x ( C-x k o n e RET y e s RET C-x )");
    run_until_idle();
    EXPECT_EQ(find_buffer("one", false), nullptr);
    type_keys("C-x e");  // kills the buffer named in the reply: gone already
    type_keys("C-x b o n e RET c C-x b RET C-x e");
    run_until_idle();
    EXPECT_EQ(find_buffer("one", false), nullptr);
    EXPECT_NE(find_buffer("two", false), nullptr);
    EXPECT_FALSE(keys_ran_out());
}

TEST(Macro, HelpAndModesReplay) {
    start_editor();
    type_keys("C-x ( C-h C-h a w i n d o w RET C-x )");
    run_until_idle();
    type_keys("C-h a s a v e RET");
    run_until_idle();
    EXPECT_EQ(text_of(find_buffer("*help*", false)).find("delete-window"), std::string::npos);
    type_keys("C-x e");
    run_until_idle();
    EXPECT_NE(text_of(find_buffer("*help*", false)).find("delete-window"), std::string::npos);
    EXPECT_FALSE(keys_ran_out());

    // A fill column set with an argument and a paragraph filled, replayed.
    start_editor("aaa bbb ccc ddd\n\neee fff ggg hhh");
    type_keys("C-x ( ESC 8 C-x f ESC q ESC ] ESC ] C-x )");
    type_keys("C-x e");
    EXPECT_EQ(buffer_text(), "aaa bbb\nccc ddd\n\neee fff\nggg hhh\n");
}
