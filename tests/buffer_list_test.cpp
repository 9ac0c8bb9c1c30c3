// The buffer list: its layout, and its keys acting on the buffer named on
// the cursor line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/command/keymap.h"
#include "core/editor/buffer_cmds.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

// Yields nullptr once no buffer of that name exists, as the kill test relies on.
Buffer* list_buffer() {
    return find_buffer("*Buffer List*", false);
}

// Lines form a ring closed by the buffer's header, so the walk stops there. Each line gives its
// first used bytes.
std::vector<std::string> lines_of(const Buffer* bp) {
    std::vector<std::string> lines;
    for (const Line* lp = first_line(bp); lp != bp->header; lp = lp->next)
        lines.emplace_back(reinterpret_cast<const char*>(line_text(lp)), size_t(lp->used));
    return lines;
}

std::string spaces(int n) {
    return std::string(size_t(n), ' ');
}

// Moves into the list's window and onto column `column` of line `line`.
void go_to_list_line(int line, int column) {
    // Assumes the list has a window. Line numbers count from 1, and dot is set directly in that
    // window.
    Window* wp = window_list;
    while (wp->buffer != list_buffer()) wp = wp->next;
    select_window(wp);
    Line* lp = first_line(current_buffer);
    for (int i = 1; i < line; ++i) lp = lp->next;
    wp->dot_line = lp;
    wp->dot_offset = column;
}

}  // namespace

// Each row is: current mark, flag column, a blank, the name from column 4, padded so the size
// starts at column 29, then 9 blanks and a blank before the file at column 40. Sizes count the
// newline as one, so "ab\nc" is 4. '%' marks read-only and '>' the current buffer. The rows run
// opposite to the order the buffers were made.
TEST(BufferList, Layout) {
    start_editor();
    Buffer* a = make_buffer("a", "ab\nc");
    a->flags |= BUF_CHANGED | BUF_READONLY;  // changed wins over read-only
    Buffer* ro = make_buffer("ro", "xyz");
    ro->flags |= BUF_READONLY;
    std::strcpy(ro->file_name, "c:\\dir\\ro.txt");
    press("C-x C-b");

    Buffer* list = list_buffer();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> expected = {
        " MR Buffer" + spaces(19) + "Size       File",
        " -- ------" + spaces(19) + "----       ----",
        "    *Buffer List*" + spaces(12) + "0" + spaces(9) + " ",
        " %  ro" + spaces(23) + "3" + spaces(9) + " c:\\dir\\ro.txt",
        " *  a" + spaces(24) + "4" + spaces(9) + " ",
        ">   *scratch*" + spaces(16) + "0" + spaces(9) + " ",
    };
    EXPECT_EQ(lines_of(list), expected);
    EXPECT_TRUE(list->flags & BUF_READONLY);
    EXPECT_EQ(list->modes[0], map_by_name("blist"));
    // The list pops up in the other half of the screen; the user stays put.
    ASSERT_NE(window_list->next, nullptr);
    EXPECT_EQ(window_list->next->buffer, list);
    EXPECT_EQ(current_window, window_list);
    EXPECT_STREQ(current_buffer->name, "*scratch*");
}

// A 30-character name ends at column 34, so the size follows it with no padding. The file keeps
// only 199 - 40 = 159 characters.
TEST(BufferList, LongNamesPushTheSizeRightAndLinesAreCutAt199) {
    start_editor();
    std::string name(30, 'n');
    make_buffer(name.c_str(), "x");
    Buffer* f = make_buffer("f", "");
    std::snprintf(f->file_name, sizeof f->file_name, "c:\\%s", std::string(250, 'd').c_str());
    press("C-x C-b");
    std::vector<std::string> lines = lines_of(list_buffer());
    ASSERT_EQ(lines.size(), 6u);
    std::string file = "c:\\" + std::string(250, 'd');
    EXPECT_EQ(lines[3], "    f" + spaces(24) + "0" + spaces(9) + " " + file.substr(0, 199 - 40));
    EXPECT_EQ(lines[3].size(), 199u);
    EXPECT_EQ(lines[4], "    " + name + "1" + spaces(9) + " ");
}

// Rows 0 and 1 are the headings, then the list, u, t and *scratch*. Only t's row, index 4, is
// touched.
TEST(BufferList, BuffersWithTouchedLinesGetATouchedLine) {
    start_editor();
    Buffer* t = make_buffer("t", "one\ntwo");
    last_line(t)->flags |= LINE_TOUCHED;
    make_buffer("u", "one");
    press("C-x C-b");
    std::vector<bool> touched;
    Buffer* list = list_buffer();
    for (Line* lp = first_line(list); lp != list->header; lp = lp->next)
        touched.push_back(lp->flags & LINE_TOUCHED);
    EXPECT_EQ(touched, (std::vector<bool>{false, false, false, false, true, false}));
}

// The rebuilt list has two headings and three buffers, with "later" in the first buffer row.
TEST(BufferList, RebuiltWhenAsked) {
    start_editor();
    press("C-x C-b");
    make_buffer("later", "");
    refresh_buffer_lists();
    std::vector<std::string> lines = lines_of(list_buffer());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].substr(0, 9), "    later");
}

// C-x o moves into the list's window, where toggle-read-only is refused.
TEST(BufferList, CannotBeMadeWritable) {
    start_editor();
    press("C-x C-b C-x o");
    type_command("toggle-read-only");
    EXPECT_EQ(echo_line(), "Buffer List readonly!");
    EXPECT_TRUE(current_buffer->flags & BUF_READONLY);
}

struct PickCase {
    int name_length;
    bool selectable;
};

class BufferListPick : public ::testing::TestWithParam<PickCase> {};

// A name reaching the size column runs into the size and is no name any more.
// (Names of 24 are picked but cut to 23 by the buffer prompt that u answers.)
TEST_P(BufferListPick, OnlyNamesThatEndBeforeTheSizeColumnCanBePicked) {
    std::string name(size_t(GetParam().name_length), 'b');
    start_editor();
    make_buffer(name.c_str(), "");
    press("C-x C-b");
    go_to_list_line(4, 6);
    press("u");
    if (GetParam().selectable) {
        EXPECT_STREQ(current_buffer->name, name.c_str());
        EXPECT_EQ(current_window, window_list);  // the window after the list's, wrapped
    } else {
        EXPECT_EQ(echo_line(), "Cursor not on valid buffer name.");
        EXPECT_EQ(current_buffer, list_buffer());
    }
}

INSTANTIATE_TEST_SUITE_P(NameLengths, BufferListPick,
                         ::testing::Values(PickCase{3, true}, PickCase{23, true},
                                           PickCase{25, false}, PickCase{26, false}));

// Column 2 of a buffer row is the flag column, not the name. "*scratch*" survives the refused
// kill.
TEST(BufferListKeys, BlankOrHeadingUnderTheCursorIsNoName) {
    start_editor();
    press("C-x C-b");
    go_to_list_line(4, 2);
    press("k");
    EXPECT_EQ(echo_line(), "Cursor not on valid buffer name.");
    go_to_list_line(1, 4);  // "Buffer" names no buffer
    press("u");
    EXPECT_EQ(echo_line(), "Cursor not on valid buffer name.");
    EXPECT_NE(find_buffer("*scratch*", false), nullptr);
}

// After the kill, the list has two headings and three buffers; column 4 is where names begin.
TEST(BufferListKeys, KillRemovesTheBufferAndRebuildsTheList) {
    start_editor();
    make_buffer("one", "");
    make_buffer("two", "");
    press("C-x C-b");
    go_to_list_line(4, 5);  // "two"
    press("k");
    EXPECT_EQ(find_buffer("two", false), nullptr);
    std::vector<std::string> lines = lines_of(list_buffer());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3].substr(0, 7), "    one");
    // Dot goes as many lines down from the top as the killed line's number.
    EXPECT_EQ(dot_line_number(), 5);
    EXPECT_EQ(dot_offset(), 4);
    EXPECT_EQ(current_buffer, list_buffer());
}

// Typed bare, the DEL would rub out the "x" before it.
TEST(BufferListKeys, KillQuotesTheNameItTypes) {
    // The name holds a DEL byte. "y" surviving shows that the name typed was x DEL y, not a
    // rubbed-out "y".
    start_editor();
    make_buffer("y", "");
    make_buffer("x\x7fy", "");
    press("C-x C-b");
    go_to_list_line(4, 4);
    press("k");
    EXPECT_EQ(find_buffer("x\x7fy", false), nullptr);
    EXPECT_NE(find_buffer("y", false), nullptr);
}

// The list stays in the second window, and its row for "one" now carries the '>' mark.
TEST(BufferListKeys, ShowPutsTheBufferInAnotherWindow) {
    start_editor();
    make_buffer("one", "text of one");
    press("C-x C-b");
    go_to_list_line(4, 4);
    press("u");
    EXPECT_STREQ(current_buffer->name, "one");
    EXPECT_EQ(buffer_text(), "text of one");
    ASSERT_NE(window_list->next, nullptr);
    EXPECT_EQ(window_list->next->buffer, list_buffer());
    // The list was rebuilt with "one" as the current buffer.
    EXPECT_EQ(lines_of(list_buffer())[3][0], '>');
}

// The text is written with CR LF between lines and nothing after the last line. The row loses its
// '*', and dot goes to the name column of the next row.
TEST(BufferListKeys, SaveWritesTheBufferAndMovesDown) {
    TempDir dir{"blist"};
    start_editor();
    Buffer* bp = make_buffer("saved", "one\ntwo");
    std::snprintf(bp->file_name, sizeof bp->file_name, "%s", dir.path("saved.txt").c_str());
    bp->flags |= BUF_CHANGED;
    press("C-x C-b");
    ASSERT_EQ(lines_of(list_buffer())[3].substr(0, 9), " *  saved");
    go_to_list_line(4, 6);
    press("s");
    EXPECT_EQ(read_host_file(dir.host_path("saved.txt")), "one\r\ntwo");
    EXPECT_FALSE(bp->flags & BUF_CHANGED);
    EXPECT_EQ(lines_of(list_buffer())[3].substr(0, 9), "    saved");
    EXPECT_EQ(dot_line_number(), 5);  // the line below
    EXPECT_EQ(dot_offset(), 4);
}
