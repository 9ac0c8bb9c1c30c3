// Keyboard macros: recording commands, typed text and prompt replies.
#include <gtest/gtest.h>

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
