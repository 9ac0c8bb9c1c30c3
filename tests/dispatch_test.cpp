// Key sequences through the maps: numeric arguments, quoting, unbound keys,
// META keys and the named-command key.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/command/dispatch.h"
#include "core/command/keymap.h"
#include "core/display/terminal.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

struct TypingCase {
    const char* start;
    const char* keys;
    const char* text;
    int dot_line;
    int dot_offset;
};

TEST(Dispatch, ArgumentsAndInsertion) {
    const TypingCase cases[] = {
        {"", "C-u C-u a", "aaaaaaaaaaaaaaaa", 1, 16},
        {"", "C-u 1 2 a", "aaaaaaaaaaaa", 1, 12},
        {"", "ESC 3 b", "bbb", 1, 3},
        {"", "C-u 0 a", "", 1, 0},
        {"", "C-q 1 0 1", "A", 1, 1},
        {"", "C-q 7 x", "\ax", 1, 2},
        {"", "C-q C-s", "\x13", 1, 1},
        {"", "C-q 0 1 2 3", "\n3", 2, 1},
        {"l1\nl2\nl3\nl4\nl5\nl6", "ESC > ESC - 3 C-n", "l1\nl2\nl3\nl4\nl5\nl6", 3, 2},
        {"l1\nl2\nl3\nl4\nl5\nl6", "ESC > C-u - C-n", "l1\nl2\nl3\nl4\nl5\nl6", 2, 2},
        {"", "ESC - a", "", 1, 0},
    };
    for (const TypingCase& c : cases) {
        start_editor(c.start);
        type_keys(c.keys);
        EXPECT_EQ(buffer_text(), c.text) << c.keys;
        EXPECT_EQ(dot_line_number(), c.dot_line) << c.keys;
        EXPECT_EQ(dot_offset(), c.dot_offset) << c.keys;
        EXPECT_FALSE(keys_ran_out()) << c.keys;
    }
}

TEST(Dispatch, CountsSaturateInsteadOfWrapping) {
    const std::pair<const char*, const char*> cases[] = {
        // 4^8 = 65536 would wrap to 0 in 16 bits.
        {"C-u C-u C-u C-u C-u C-u C-u C-u C-u ESC x", "32767 M-x"},
        {"C-u 6 5 5 3 7 ESC x", "32767 M-x"},  // 65537 would wrap to 1
        {"ESC 9 9 9 9 9 9 ESC x", "32767 M-x"},
        {"ESC - 6 5 5 3 7 ESC x", "-32767 M-x"},
        {"C-u - 9 9 9 9 9 9 ESC x", "-32767 M-x"},
    };
    for (const auto& [keys, prompt] : cases) {
        start_editor();
        type_keys(keys);
        EXPECT_EQ(echo_when_keys_ran_out(), prompt) << keys;
    }
}

TEST(Dispatch, UnboundKeyQuitsAndBeeps) {
    start_editor("abc");
    type_keys("C-c");
    EXPECT_EQ(echo_line(), "Quit");
    EXPECT_EQ(beep_count(), 1);
    EXPECT_EQ(buffer_text(), "abc");
    type_keys("C-x C-g");
    EXPECT_EQ(echo_line(), "Quit");
    EXPECT_EQ(beep_count(), 2);
}

TEST(Dispatch, KeysTypedAfterAnUnboundSequenceStillRun) {
    start_editor();
    type_keys("C-c x y");
    EXPECT_EQ(buffer_text(), "xy");
    EXPECT_EQ(beep_count(), 1);
}

TEST(Dispatch, MetaKeysBecomeEscapeSequences) {
    for (const char* keys : {"M-x", "ESC x", "M-X"}) {
        start_editor();
        type_keys(keys);
        EXPECT_EQ(echo_when_keys_ran_out(), "M-x") << keys;
    }
}

TEST(Dispatch, UpperCaseFallsBackToLowerCase) {
    start_editor("one two");
    type_keys("ESC F");  // only ESC f is bound
    EXPECT_EQ(dot_offset(), 4);
}

TEST(Dispatch, NamedCommandKeyRunsTheCommand) {
    start_editor("l1\nl2\nl3");
    kbd_enqueue(KEY_MENU_COMMAND);
    kbd_enqueue_string("next-line");
    kbd_enqueue(' ');
    run_until_idle();
    EXPECT_EQ(dot_line_number(), 2);
    kbd_enqueue(KEY_MENU_COMMAND);
    kbd_enqueue_string("no-such-command");
    kbd_enqueue(' ');
    run_until_idle();
    EXPECT_EQ(echo_line(), "[No Match!]");
}

// A chain of user prefix keys C-c C-c ... in "main", deeper than a
// sequence can hold.
void chain_nine_prefix_keys() {
    Keymap* map = keymap_by_name("main");
    KeyCode key = 3;  // C-c
    for (int depth = 0; depth < 9; ++depth) {
        KeymapElement* bound = nullptr;
        ASSERT_EQ(set_binding(map, key, nullptr, nullptr, &bound), STATUS_TRUE);
        map = bound->prefix_map;
        ASSERT_NE(map, nullptr);
    }
}

TEST(Dispatch, ANinthKeyMakesTheSequenceUnbound) {
    start_editor();
    chain_nine_prefix_keys();
    type_keys("C-c C-c C-c C-c C-c C-c C-c C-c C-c C-c");
    EXPECT_EQ(echo_line(), "Quit");
    EXPECT_GE(beep_count(), 1);
    EXPECT_EQ(buffer_text(), "");
}

// The same through a mode map that lets C-c fall through to "main", and
// after each argument command: the sequence is dropped, the count with it,
// and the key typed after it runs on its own.
TEST(Dispatch, ANinthKeyAfterAFallThroughOrAnArgumentIsUnboundToo) {
    const char* const nine = "C-c C-c C-c C-c C-c C-c C-c C-c C-c ";
    struct Case {
        bool c_mode;
        const char* argument;
    };
    const Case cases[] = {
        {true, ""}, {false, "C-u "}, {false, "ESC 5 "}, {false, "ESC - "}, {true, "C-u 3 "}};
    for (const Case& c : cases) {
        start_editor();
        chain_nine_prefix_keys();
        if (c.c_mode) {
            current_buffer->modes[1] = map_by_name("C");
            current_buffer->mode_count = 1;
        }
        type_keys(std::string(c.argument) + nine + "a");
        EXPECT_EQ(buffer_text(), "a") << c.argument << c.c_mode;
        EXPECT_EQ(beep_count(), 1) << c.argument << c.c_mode;
        EXPECT_FALSE(keys_ran_out()) << c.argument << c.c_mode;
    }
}

// What does not fit the name is read and dropped, never run as typed keys.
TEST(Dispatch, NamedCommandKeyDropsWhatDoesNotFitTheName) {
    start_editor("l1\nl2");
    kbd_enqueue(KEY_MENU_COMMAND);
    kbd_enqueue_string(std::string(200, 'a').c_str());
    kbd_enqueue(' ');
    kbd_enqueue(KEY_MENU_COMMAND);
    kbd_enqueue_string("next-line");
    kbd_enqueue(' ');
    run_until_idle();
    EXPECT_EQ(buffer_text(), "l1\nl2");
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(kbd_count(), 0);
}

TEST(Dispatch, QueueCommandNameAndKeyQueues) {
    start_editor();
    kbd_set_aside(false);
    for (KeyCode k : {'a', 'b', 'c'}) kbd_putback(k);
    for (int i = 0; i < kbd_capacity() - 2; ++i) kbd_enqueue('x');
    kbd_replay_putback();  // three do not fit in two: all dropped
    EXPECT_EQ(kbd_count(), kbd_capacity() - 2);
    EXPECT_EQ(kbd_putback_count(), 0);
    kbd_set_aside(true);
    EXPECT_EQ(kbd_count(), 0);
    EXPECT_TRUE(!kbd_dequeue(nullptr));
    kbd_enqueue('q');
    EXPECT_TRUE(kbd_dequeue(nullptr));
    EXPECT_EQ(kbd_count(), 1);  // a test only looks
}
