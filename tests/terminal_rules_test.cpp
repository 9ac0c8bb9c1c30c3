// What the core's terminal adds around any front end, seen on the in-memory
// one: the key-queue order, fresh queues on open, the one-row band, the
// touched colour and the cursor variables.
#include <gtest/gtest.h>

#include <string>

#include "core/display/terminal.h"
#include "tests/support/mem_term.h"

namespace {

// Each test starts from a blank grid and an opened terminal, so screen_rows, screen_cols and the
// key queues come from the in-memory front end.
class TerminalRules : public ::testing::Test {
protected:
    void SetUp() override {
        mem_term::reset();
        term_open();
    }
};

// Reads count cells of one row starting at column from: row_text(3, 0, 3) gives the first three
// characters of row 3.
std::string row_text(int row, int from, int count) {
    std::string text;
    for (int col = from; col < from + count; ++col) text += mem_term::cell(row, col);
    return text;
}

void write_at(int row, int col, const char* text) {
    term_move(row, col);
    // The cast keeps bytes above 127 from reaching term_putc as negative values.
    for (; *text != '\0'; ++text) term_putc(static_cast<unsigned char>(*text));
}

TEST_F(TerminalRules, QueuedKeysComeBeforeTheFrontEndsAndEndTheWait) {
    EXPECT_TRUE(term_wait()) << "nothing queued, nothing typed";
    kbd_enqueue('x');
    kbd_enqueue('y');
    EXPECT_FALSE(term_wait());
    EXPECT_EQ(kbd_count(), 2) << "the wait takes no key";
    EXPECT_EQ(term_getkey(), 'x');
    EXPECT_EQ(term_getkey(), 'y');
    EXPECT_FALSE(mem_term::starved());
    // With both queues empty, the in-memory front end answers 7 (C-g) and marks the run starved.
    EXPECT_EQ(term_getkey(), 7) << "then the front end's own input";
    EXPECT_TRUE(mem_term::starved());
}

TEST_F(TerminalRules, OpeningAgainStartsBothQueuesAfresh) {
    kbd_enqueue('a');
    kbd_putback('b');
    EXPECT_TRUE(term_open());
    EXPECT_EQ(kbd_count(), 1) << "a second open while open does nothing";
    term_close();
    EXPECT_TRUE(term_open());
    EXPECT_EQ(kbd_count(), 0);
    EXPECT_EQ(kbd_putback_count(), 0);
    EXPECT_EQ(kbd_capacity(), 512);
    EXPECT_EQ(screen_rows, 25);
    EXPECT_EQ(screen_cols, 80);
}

TEST_F(TerminalRules, AOneRowBandIsClearedAndTheCursorGoesThere) {
    // Insert and delete get the same check. The cursor is first moved to (10, 10), so the check
    // shows that the operation put it at the band's row, column 0.
    for (bool insert : {true, false}) {
        write_at(3, 0, "abc");
        write_at(4, 0, "def");
        term_move(10, 10);
        if (insert)
            term_insert_lines(3, 3, 1);
        else
            term_delete_lines(3, 3, 1);
        EXPECT_EQ(row_text(3, 0, 3), "   ") << insert;
        EXPECT_EQ(row_text(4, 0, 3), "def") << insert;
        EXPECT_EQ(cursor_row, 3);
        EXPECT_EQ(cursor_col, 0);
    }
}

TEST_F(TerminalRules, TouchedKeepsTheAttributeItFinds) {
    term_set_color(COLOR_MODELINE);
    term_set_color(COLOR_TOUCHED);
    write_at(1, 0, "m");
    // In mem_term, 0x70 is the attribute for COLOR_MODELINE and 0x07 the one for COLOR_TEXT.
    EXPECT_EQ(mem_term::attr(1, 0), 0x70);
    term_set_color(COLOR_TEXT);
    term_set_color(COLOR_TOUCHED);
    write_at(1, 1, "t");
    EXPECT_EQ(mem_term::attr(1, 1), 0x07);
}

TEST_F(TerminalRules, PutcLeavesTheCoresCursorAlone) {
    term_move(2, 5);
    term_putc('a');
    // Codes 8 and 13 move only mem_term's own column. After 'a' at column 5 it stands at 6;
    // backspace makes it 5 and carriage return 0, while cursor_row and cursor_col keep the
    // term_move place.
    term_putc(8);
    term_putc(13);
    EXPECT_EQ(cursor_row, 2);
    EXPECT_EQ(cursor_col, 5);
    EXPECT_EQ(mem_term::out_col(), 0);
}

}  // namespace
