// Binding keys from the keyboard, binding key sequences by name, and
// reading a word the program queued as keys.
#include <gtest/gtest.h>

#include <string>

#include "core/command/bind.h"
#include "core/command/keymap.h"
#include "core/display/terminal.h"
#include "core/edit/basic.h"
#include "core/edit/motion.h"
#include "core/edit/words.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

namespace {

// Looks the map up again on every call rather than keeping a pointer, since a bind in between may
// leave an earlier pointer stale.
Keymap* map_named(const char* name) {
    return keymap_by_name(name);
}

// Control keys are the letter's place in the alphabet: C is the 3rd letter, X the 24th.
constexpr KeyCode CTRL_C = 3;
constexpr KeyCode CTRL_X = 24;

}  // namespace

// The trailing "-" after C-x shows that the prompt still waits for more keys of the sequence.
TEST(GlobalSetKey, ShowsTheUnfinishedSequenceWhileWaiting) {
    start_editor();
    type_command("global-set-key");
    press("C-x");
    EXPECT_EQ(echo_when_keys_ran_out(), "Global set key: C-x-");
}

TEST(GlobalSetKey, AsksForTheCommandWithTheWholeSequence) {
    start_editor();
    type_command("global-set-key");
    press("C-x C-o");
    EXPECT_EQ(echo_when_keys_ran_out(), "Global set key: C-x C-o to command:");
}

// Once C-c runs forward-char, "C-c C-c" moves dot twice, from offset 0 to 2.
TEST(GlobalSetKey, BindsAKeyToACommand) {
    start_editor("abcdef");
    type_command("global-set-key");
    type_keys("C-c");
    type_text("forward-char");
    press("RET");
    EXPECT_EQ(binding_of("main", {CTRL_C}), forward_char);
    press("C-c C-c");
    EXPECT_EQ(dot_offset(), 2);
}

// 15 is C-o. The binding lands in the "c-x prefix" map that C-x leads into, not in "main".
TEST(GlobalSetKey, BindsInsideAPrefixMap) {
    start_editor();
    type_command("global-set-key");
    type_keys("C-x C-o");
    type_text("forward-word");
    press("RET");
    EXPECT_EQ(binding_of("c-x prefix", {15}), forward_word);
}

// Dot is measured after ESC f, then put back at the line start. C-q quotes the blank so that it
// becomes part of the typed name "esc prefix". A key bound to a map has no function in main, and
// C-c f must then move dot as far as ESC f did. EXPECT_GT makes sure ESC f really moved, so the
// comparison means something.
TEST(GlobalSetKey, AKeyBoundToEscPrefixActsLikeEsc) {
    start_editor("one two three");
    press("ESC f");
    int after_esc_f = dot_offset();
    press("C-a");
    type_command("global-set-key");
    type_keys("C-c");
    press("e s c C-q SPC p r e f i x RET");
    EXPECT_EQ(binding_of("main", {CTRL_C}), nullptr);
    press("C-c f");
    EXPECT_EQ(dot_offset(), after_esc_f);
    EXPECT_GT(after_esc_f, 0);
}

// After unsetting, C-c is map_fallthrough in main, and pressing it leaves dot at offset 0.
TEST(GlobalUnsetKey, LetsTheKeyFallThroughAgain) {
    start_editor("abc");
    type_command("global-set-key");
    type_keys("C-c");
    type_text("forward-char");
    press("RET");
    type_command("global-unset-key");
    press("C-c");
    EXPECT_EQ(binding_of("main", {CTRL_C}), map_fallthrough);
    press("C-c");
    EXPECT_EQ(dot_offset(), 0);
}

// The check passes nullptr instead of a map name.
TEST(LocalSetKey, BindsInTheTopMapOfTheBuffer) {
    start_editor();
    type_command("local-set-key");
    type_keys("C-c");
    type_text("end-of-line");
    press("RET");
    EXPECT_EQ(binding_of(nullptr, {CTRL_C}), end_of_line);
}

// The prompt repeats the map name read first ("fill") before asking for the key.
TEST(DefineKey, NamesTheMapInItsPrompt) {
    start_editor();
    type_command("define-key");
    press("f i l l RET");
    EXPECT_EQ(echo_when_keys_ran_out(), "Define key map: fill key:");
}

// SPC is bound in "fill" as the character ' '. A second define-key with an unknown map name is
// refused with a message.
TEST(DefineKey, BindsInTheNamedMapOrRefusesAnUnknownOne) {
    start_editor();
    type_command("define-key");
    type_text("fill");
    type_keys("RET SPC");
    type_text("just-one-space");
    press("RET");
    EXPECT_EQ(binding_of("fill", {' '}), just_one_space);

    type_command("define-key");
    type_text("nomap");
    press("RET");
    EXPECT_EQ(echo_line(), "Unknown map nomap");
}

// C-x ( starts defining a macro. The empty press runs what is queued, and global-set-key refuses
// at once.
TEST(GlobalSetKey, RefusedWhileDefiningAMacro) {
    start_editor();
    press("C-x (");
    type_command("global-set-key");
    press("");
    EXPECT_EQ(echo_line(), "Can't rebind key in macro");
}

// bind_key_sequence takes the count of keys to use from the array. With 1 it binds C-c alone; with
// 2 it binds C-c a, and C-c becomes a prefix (no function), while C-c b falls through. Main's key
// 8 (C-h) leads into the help map. Binding the name "help" makes C-x f a prefix to that map. A
// null name unbinds the sequence, and an unknown name gives STATUS_FALSE and a message.
TEST(BindKeySequence, ABoundFirstKeyBecomesAPrefix) {
    start_editor();
    // Binding may replace "main" by a larger copy: look it up each time.
    const KeyCode cx_f[] = {CTRL_X, 'f'};
    const KeyCode cc_a[] = {CTRL_C, 'a'};
    ASSERT_EQ(bind_key_sequence(map_named("main"), "forward-char", cc_a, 1), STATUS_TRUE);
    ASSERT_EQ(bind_key_sequence(map_named("main"), "backward-char", cc_a, 2), STATUS_TRUE);
    EXPECT_EQ(binding_of("main", {CTRL_C}), nullptr);
    EXPECT_EQ(binding_of("main", {CTRL_C, 'a'}), backward_char);
    EXPECT_EQ(binding_of("main", {CTRL_C, 'b'}), map_fallthrough);
    EXPECT_EQ(binding_of("main", {8, 'b'}), binding_of("help", {'b'}));
    ASSERT_EQ(bind_key_sequence(map_named("main"), "help", cx_f, 2), STATUS_TRUE);  // a map's name
    EXPECT_EQ(lookup_key(map_named("c-x prefix"), 'f').fn, nullptr);
    EXPECT_EQ(lookup_key(map_named("c-x prefix"), 'f').prefix_map, map_named("help"));
    ASSERT_EQ(bind_key_sequence(map_named("main"), nullptr, cx_f, 2), STATUS_TRUE);
    EXPECT_EQ(binding_of("main", {CTRL_X, 'f'}), map_fallthrough);
    EXPECT_EQ(bind_key_sequence(map_named("main"), "no-such-thing", cx_f, 2), STATUS_FALSE);
    EXPECT_EQ(echo_line(), "[No matching function: no-such-thing]");
}

// size is the buffer length given to read_queued_word, fits is its result, and word is what the
// buffer must hold after the call.
struct WordCase {
    const char* queued;  // key notation
    int size;
    bool fits;
    const char* word;
    int left;  // keys still queued afterwards
};

class ReadQueuedWord : public ::testing::TestWithParam<WordCase> {};

// buf starts as "garbage" so that the check shows the word replaced it. run_until_idle drains the
// keys that are left.
TEST_P(ReadQueuedWord, ReadsUpToTheBlankWithinTheBuffer) {
    const WordCase& c = GetParam();
    start_editor();
    for (KeyCode key : parse_keys(c.queued)) kbd_enqueue(key);
    char buf[16] = "garbage";
    EXPECT_EQ(read_queued_word(buf, c.size), c.fits);
    EXPECT_STREQ(buf, c.word);
    EXPECT_EQ(kbd_count(), c.left);
    run_until_idle();
}

// With size 4, "a b c d SPC x" keeps "abc" plus its terminator and returns false. d and the blank
// are still consumed, so only x is left. "a b" has no blank: false, and nothing is left.
INSTANTIATE_TEST_SUITE_P(
    Words, ReadQueuedWord,
    ::testing::Values(WordCase{"a b c SPC x", 16, true, "abc", 1}, WordCase{"SPC", 16, true, "", 0},
                      WordCase{"a b c d SPC x", 4, false, "abc", 1},  // cut: the rest is read too
                      WordCase{"a b c SPC", 4, true, "abc", 0},
                      WordCase{"a C-q SPC b SPC", 16, true, "a b", 0},  // a quoted blank
                      WordCase{"a b", 16, false, "ab", 0}));            // never ended
