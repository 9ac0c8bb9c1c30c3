// The line primitives: capacities, window references across edits, kill
// modes and case-adjusting replacement.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/display/window_cmds.h"
#include "core/edit/replace_text.h"
#include "core/text/kill_buffer.h"
#include "core/text/line_edit.h"
#include "core/text/line_number.h"
#include "core/text/records.h"
#include "core/text/sanity_check.h"
#include "tests/support/harness.h"
#include "tests/support/kill_text.h"

// line_alloc rounds the request up to a multiple of 8, so 1 gives 8 and 17 gives 24.
// line_alloc_spare leaves room to grow: 16 for any request up to 15, and 32 once the request
// reaches 16.
TEST(LineEdit, AllocationCapacities) {
    start_editor();
    const struct {
        int32_t n, plain, spare;
    } cases[] = {{0, 0, 16}, {1, 8, 16}, {8, 8, 16}, {15, 16, 16}, {16, 16, 32}, {17, 24, 32}};
    for (const auto& c : cases) {
        Line* a = line_alloc(c.n);
        Line* b = line_alloc_spare(c.n);
        EXPECT_EQ(a->size, c.plain) << c.n;
        EXPECT_EQ(a->used, c.n);
        EXPECT_EQ(b->size, c.spare) << c.n;
        EXPECT_EQ(a->flags, 0);
        line_release(a);
        line_release(b);
    }
}

// Three characters typed into an empty buffer create its first line. That line gets the 16-byte
// spare capacity shown above, dot ends just past the text, and the line is marked touched.
TEST(LineEdit, InsertIntoEmptyBufferMakesFirstLine) {
    start_editor();
    ASSERT_TRUE(linsert(3, 'x'));
    Line* lp = first_line(current_buffer);
    EXPECT_EQ(lp->size, 16);
    EXPECT_EQ(current_window->dot_line, lp);
    EXPECT_EQ(current_window->dot_offset, 3);
    EXPECT_TRUE(lp->flags & LINE_TOUCHED);
    EXPECT_EQ(buffer_text(), "xxx");
}

// Ten bytes use 10 of the 16, so ten more need 20. That forces a new 32-byte line at another
// address. Every window on the old line must be moved onto the new one, and any offset past the
// insertion point at 5 shifts by 10, so 10 becomes 20.
TEST(LineEdit, GrowingALineMovesEveryWindow) {
    start_editor();
    linsert(10, 'a');  // capacity 16
    Line* old = first_line(current_buffer);
    split_window_vertically(0, 1);
    // Takes the window after the current one, or the head of the list when the current one is
    // last.
    Window* other = current_window->next ? current_window->next : window_list;
    ASSERT_NE(other, current_window);
    other->dot_offset = 10;
    current_window->dot_offset = 5;
    ASSERT_TRUE(linsert(10, 'b'));
    Line* now = first_line(current_buffer);
    EXPECT_NE(now, old);
    EXPECT_EQ(now->size, 32);
    EXPECT_EQ(current_window->dot_line, now);
    EXPECT_EQ(current_window->dot_offset, 15);
    EXPECT_EQ(other->dot_line, now);
    EXPECT_EQ(other->dot_offset, 20);  // after the insertion point: moved
    EXPECT_EQ(other->top_line, now);
}

// A window whose dot sits exactly at the insertion point keeps offset 1, so it ends up before the
// new text. The inserting window moves past the text, from 1 to 3.
TEST(LineEdit, OtherWindowAtInsertionPointStaysBefore) {
    start_editor("abc");
    split_window_vertically(0, 1);
    Window* other = current_window->next ? current_window->next : window_list;
    other->dot_offset = 1;
    current_window->dot_offset = 1;
    linsert(2, 'z');
    EXPECT_EQ(buffer_text(), "azzbc");
    EXPECT_EQ(current_window->dot_offset, 3);
    EXPECT_EQ(other->dot_offset, 1);
}

TEST(LineEdit, SplitAtStartAndEnd) {
    start_editor("abc\ndef");
    Line* first = first_line(current_buffer);
    first->flags = 0;
    ASSERT_TRUE(split_line());  // at offset 0
    EXPECT_EQ(buffer_text(), "\nabc\ndef");
    // A split at offset 0 adds an empty line above and leaves dot on the same line object. The top
    // line must therefore move up to the new first line, and the line's cleared flags show its
    // text was not rewritten.
    EXPECT_EQ(current_window->dot_line, first);
    EXPECT_EQ(current_window->dot_offset, 0);
    EXPECT_EQ(current_window->top_line, first_line(current_buffer));
    EXPECT_EQ(first->flags, 0);
    current_window->dot_offset = 3;
    ASSERT_TRUE(split_line());  // at the end: empty line below, text untouched
    EXPECT_EQ(buffer_text(), "\nabc\n\ndef");
    EXPECT_EQ(first->flags, 0);
    // At the end of "abc" the new empty line goes below, and dot moves onto it.
    EXPECT_EQ(current_window->dot_line, first->next);
}

// Three characters from offset 2 of "abc\nde" are 'c', the line end and 'd'. Deleting them leaves
// "abe" with dot still at 2, and the line end reaches the kill buffer as a newline.
TEST(LineEdit, DeleteAcrossLineEndWithKill) {
    start_editor("abc\nde");
    current_window->dot_offset = 2;
    kill_clear();
    ASSERT_TRUE(ldelete(3, KILL_APPEND));
    EXPECT_EQ(buffer_text(), "abe");
    EXPECT_EQ(kill_contents(), "c\nd");
    EXPECT_EQ(current_window->dot_offset, 2);
}

// At the very end ldelete fails and changes nothing. Asking for 5 from offset 1 removes the one
// 'b' there is, yet still reports failure.
TEST(LineEdit, DeleteAtEndOfBufferFails) {
    start_editor("ab");
    current_window->dot_offset = 2;
    EXPECT_FALSE(ldelete(1, KILL_NONE));
    EXPECT_EQ(buffer_text(), "ab");
    current_window->dot_offset = 1;
    EXPECT_FALSE(ldelete(5, KILL_NONE));  // what came before the end is deleted
    EXPECT_EQ(buffer_text(), "a");
}

// Once kill_clear has emptied the kill buffer, even KILL_NONE puts the deleted 'x' there.
TEST(LineEdit, DeleteIntoEmptyKillBufferAlwaysStores) {
    start_editor("xyz");
    kill_clear();
    ASSERT_TRUE(ldelete(1, KILL_NONE));
    EXPECT_EQ(kill_contents(), "x");
}

// "aaa" joined with "bb" fits in the 16 bytes, so the line object is kept. The mark on the second
// line moves onto it at 3 + 1 = 4.
TEST(LineEdit, JoinKeepsOrReplacesRecords) {
    start_editor();
    linsert(3, 'a');
    split_line();
    linsert(2, 'b');
    Line* first = first_line(current_buffer);  // "aaa", capacity 16
    current_window->dot_line = first;
    current_window->dot_offset = 3;
    Window* cw = current_window;
    cw->mark_line = first->next;
    cw->mark_offset = 1;
    ASSERT_TRUE(join_line());
    EXPECT_EQ(first_line(current_buffer), first);
    EXPECT_EQ(buffer_text(), "aaabb");
    EXPECT_EQ(cw->mark_line, first);
    EXPECT_EQ(cw->mark_offset, 4);

    // Sixteen bytes fill this line, so adding "xyz" needs 19 and the joined text gets a new line.
    start_editor("0123456789abcdef\nxyz");  // first line at full capacity
    Line* full = first_line(current_buffer);
    current_window->dot_offset = 16;
    ASSERT_TRUE(join_line());
    Line* joined = first_line(current_buffer);
    EXPECT_NE(joined, full);
    EXPECT_EQ(joined->size, 24);  // exactly 19 rounded to 8
    EXPECT_EQ(joined->used, 19);
    EXPECT_EQ(current_window->dot_line, joined);
}

// Each of the four primitives is refused with its own beep, so the count rises by exactly 4.
TEST(LineEdit, ReadOnlyBufferRefusesEveryPrimitive) {
    start_editor("abc");
    current_buffer->flags |= BUF_READONLY;
    int beeps = beep_count();
    EXPECT_FALSE(linsert(1, 'x'));
    EXPECT_FALSE(split_line());
    EXPECT_FALSE(ldelete(1, KILL_NONE));
    EXPECT_FALSE(join_line());
    EXPECT_EQ(beep_count(), beeps + 4);
    EXPECT_EQ(buffer_text(), "abc");
}

TEST(LineEdit, PositionsPastTheTextChangeNothing) {
    start_editor("abc\ndef");
    Buffer* bp = current_buffer;
    char why[80] = "";
    // Nothing follows the end of the buffer, so there is nothing to join.
    current_window->dot_line = bp->header;
    current_window->dot_offset = 0;
    // The header stands after the last line. join_line there reports success and touches nothing.
    EXPECT_TRUE(join_line());
    EXPECT_TRUE(sanity_check(why, sizeof why)) << why;
    EXPECT_EQ(buffer_text(), "abc\ndef");
    // A negative count deletes nothing and leaves the kill buffer whole.
    current_window->dot_line = first_line(bp);
    current_window->dot_offset = 1;
    // This delete puts "b" in the kill buffer, so the checks below can show that negative counts
    // neither append nor prepend to it.
    ASSERT_TRUE(ldelete(1, KILL_APPEND));
    EXPECT_FALSE(ldelete(-2, KILL_APPEND));
    EXPECT_FALSE(ldelete(-1, KILL_PREPEND));
    EXPECT_EQ(buffer_text(), "ac\ndef");
    EXPECT_EQ(kill_contents(), "b");
    EXPECT_TRUE(sanity_check(why, sizeof why)) << why;
}

// Dot is set to 3, the end of each word, so the three bytes before it are replaced. A capitalized
// original capitalizes the replacement, an all-caps one uppercases it, and a lowercase one leaves
// it as given. exact=true turns the adjustment off.
TEST(LineEdit, ReplaceTextAdjustsCase) {
    const struct {
        const char* text;
        const char* with;
        bool exact;
        const char* result;
    } cases[] = {
        {"Foo", "bar", false, "Bar"},   {"FOO", "bar", false, "BAR"},
        {"FOO", "bar", true, "bar"},    {"foo", "bar", false, "bar"},
        {"Foo", "ab", false, "Ab"},     {"foo", "longer", false, "longer"},
        {"foo", "a\nb", false, "a\nb"},
    };
    for (const auto& c : cases) {
        start_editor(c.text);
        current_window->dot_offset = 3;
        ASSERT_TRUE(replace_text(3, c.with, c.exact));
        EXPECT_EQ(buffer_text(), c.result) << c.text << " -> " << c.with;
    }
}

// 70000 is more than a 16-bit length can hold. Splitting at 35000 and joining again must keep
// every count exact.
TEST(LineEdit, HugeLinesKeepEveryByte) {
    start_editor();
    ASSERT_TRUE(linsert(70000, 'q'));
    current_window->dot_offset = 35000;
    ASSERT_TRUE(split_line());
    EXPECT_EQ(first_line(current_buffer)->used, 35000);
    EXPECT_EQ(first_line(current_buffer)->next->used, 35000);
    current_window->dot_line = first_line(current_buffer);
    current_window->dot_offset = 35000;
    ASSERT_TRUE(join_line());
    EXPECT_EQ(first_line(current_buffer)->used, 70000);
}

// A line that would pass the largest length a line can hold fails like an
// allocation that cannot be had; the line is left as it was.
TEST(LineEdit, InsertingPastTheLongestLineFailsAsNoMemory) {
    start_editor("abc");
    current_window->dot_offset = 3;
    EXPECT_FALSE(linsert(INT32_MAX - 2, 'x'));
    // 3 + (INT32_MAX - 2) is already 2147483648, one past INT32_MAX, and the message prints the
    // larger total without wrapping.
    EXPECT_EQ(echo_line(), "Can't get 2147483680 bytes.");  // heads, 3 and INT32_MAX - 2
    EXPECT_EQ(buffer_text(), "abc");
    EXPECT_EQ(current_window->dot_offset, 3);
}

// line_number_of counts from 1 and gives the header the number after the last line, 5 for four
// lines.
TEST(LineEdit, LineNumbersFollowEdits) {
    start_editor("a\nb\nc\nd");
    Buffer* bp = current_buffer;
    Line* third = first_line(bp)->next->next;
    EXPECT_EQ(line_number_of(bp, third), 3);
    EXPECT_EQ(line_number_of(bp, bp->header), 5);
    current_window->dot_line = first_line(bp);
    split_line();  // a new line above line 1
    EXPECT_EQ(line_number_of(bp, third), 4);
    current_window->dot_line = third;
    current_window->dot_offset = 1;
    split_line();
    EXPECT_EQ(line_number_of(bp, third->next), 5);
    current_window->dot_line = first_line(bp);
    current_window->dot_offset = 0;
    // Dot is on the empty first line, so joining merges it with "a". That puts "c" back at 3, and
    // after two splits and one join the header is 6.
    join_line();
    EXPECT_EQ(line_number_of(bp, third), 3);
    EXPECT_EQ(line_number_of(bp, bp->header), 6);
}
