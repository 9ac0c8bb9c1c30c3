// Keyboard macros: recording commands, typed text and prompt replies.
#include <gtest/gtest.h>

#include <string>

#include "core/command/macro.h"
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
