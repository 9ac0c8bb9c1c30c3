// Regions, change notes and the start-up buffer.
#include <gtest/gtest.h>

#include "core/base/command.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

namespace {

Line* nth_line(int n) {
    Line* lp = first_line(current_buffer);
    while (--n > 0) lp = lp->next;
    return lp;
}

// Puts dot straight into the current window, with lines counted from 1 as in nth_line, so the
// tests do not depend on motion commands.
void set_dot(int line, int offset) {
    current_window->dot_line = nth_line(line);
    current_window->dot_offset = offset;
}

void set_mark(int line, int offset) {
    current_window->mark_line = line ? nth_line(line) : current_buffer->header;
    current_window->mark_offset = offset;
}

}  // namespace

// With no text the editor starts with one empty *scratch* buffer in a single window of 23 rows,
// and the buffer's window count matches the one window.
TEST(Records, EdinitMakesAnEmptyUnchangedScratchInOneWindow) {
    start_editor();
    ASSERT_NE(current_buffer, nullptr);
    EXPECT_STREQ(current_buffer->name, "*scratch*");
    EXPECT_TRUE(buffer_is_empty(current_buffer));
    EXPECT_FALSE(current_buffer->flags & BUF_CHANGED);
    EXPECT_EQ(window_list, current_window);
    EXPECT_EQ(current_window->next, nullptr);
    EXPECT_EQ(current_window->rows, 23);
    EXPECT_EQ(current_buffer->window_count, 1);
}

// The start fields and the size are the expected region, where each line end counts as one
// character.
struct RegionCase {
    int dot_line, dot_offset, mark_line, mark_offset;
    int start_line, start_offset, size;
};

TEST(Records, ComputeRegionBothWays) {
    // Lines of 5, 3 and 7 characters.
    const RegionCase cases[] = {
        {1, 4, 1, 1, 1, 1, 3},   // mark before dot on the dot line
        {1, 2, 1, 2, 1, 2, 0},   // equal offsets: empty region at dot
        {1, 0, 3, 0, 1, 0, 10},  // 5 + 1 + 3 + 1
        {1, 0, 3, 7, 1, 0, 17},  // to the end of the last line
        {3, 2, 1, 3, 1, 3, 9},   // mark above dot: starts at the mark
        {2, 1, 3, 4, 2, 1, 7},
    };
    for (const RegionCase& c : cases) {
        // Each case starts afresh, so no mark or dot carries over from the case before.
        start_editor("abcde\nfgh\nijklmno");
        set_dot(c.dot_line, c.dot_offset);
        set_mark(c.mark_line, c.mark_offset);
        Region r;
        ASSERT_TRUE(compute_region(&r));
        EXPECT_EQ(r.line, nth_line(c.start_line));
        EXPECT_EQ(r.offset, c.start_offset);
        EXPECT_EQ(r.size, c.size) << "dot " << c.dot_line << " mark " << c.mark_line;
    }
}

TEST(Records, ComputeRegionFailures) {
    start_editor("one\ntwo");
    Region r;
    // A freshly started window has no mark, so compute_region fails with the first message before
    // the header case is tried.
    EXPECT_FALSE(compute_region(&r));
    EXPECT_EQ(echo_line(), "No mark set in this window");
    set_mark(0, 0);  // the header is never found
    EXPECT_FALSE(compute_region(&r));
    EXPECT_EQ(echo_line(), "Bug: lost mark");
}

TEST(Records, NoteChangeOnChangedBufferKeepsBufstateClear) {
    start_editor("text");
    note_change(WIN_EDIT);
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);
    EXPECT_TRUE(cmd_flags & CFLAG_BUFSTATE);
    // Clears the flags the first call set, leaving BUF_CHANGED on. The second call then shows only
    // its own effects on an already changed buffer: no new CFLAG_BUFSTATE, but a pending log and
    // WIN_MODE added to the WIN_EDIT passed in.
    cmd_flags = 0;
    current_buffer->flags &= uint16_t(~BUF_LOG_PENDING);
    current_window->flags = 0;
    note_change(WIN_EDIT);
    EXPECT_FALSE(cmd_flags & CFLAG_BUFSTATE);
    EXPECT_TRUE(current_buffer->flags & BUF_LOG_PENDING);
    EXPECT_EQ(current_window->flags, WIN_EDIT | WIN_MODE);
}
