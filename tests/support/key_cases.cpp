/*
 * Runs the shared typed-key cases through the harness. Each case starts the editor on its text,
 * types its keys, then checks the buffer text, dot and beep count.
 */
#include "tests/support/key_cases.h"

#include "core/text/records.h"
#include "tests/support/harness.h"

void PrintTo(const KeysCase& c, std::ostream* os) {
    *os << c.name;
}

void expect_keys_case(const KeysCase& c) {
    start_editor(c.text);
    press(c.keys);
    EXPECT_EQ(buffer_text(), c.result);
    EXPECT_EQ(dot_line_number(), c.line);
    EXPECT_EQ(dot_offset(), c.offset);
    EXPECT_EQ(beep_count(), c.beeps);
}

void expect_read_only_refusal(const char* text, const char* setup_keys, const std::string& keys) {
    start_editor(text);
    press(setup_keys);
    // The flag is set after the setup keys so that moving still works; only the keys typed
    // afterwards meet the guard.
    current_buffer->flags |= BUF_READONLY;
    press(keys);
    EXPECT_EQ(buffer_text(), text);
    EXPECT_EQ(beep_count(), 2);
}
