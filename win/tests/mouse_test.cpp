// The mouse through %-mouse, as the window queues it: clicks move dot,
// drags copy or move the region, the right button yanks, mode lines are
// dragged, and malformed events are ignored.
#include <gtest/gtest.h>

#include <string>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/display/terminal.h"
#include "core/text/kill_buffer.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "win/core/mouse_command.h"
#include "win/input/mouse_input.h"
#include "win/tests/support/test_surface.h"

namespace {

// Sends one message at a screen row and column, then runs the editor until idle, so each event is
// handled in full before the next is sent.
void mouse(MouseMessage m, int row, int col, bool shift = false) {
    mouse_message(m, row, col, shift);
    run_until_idle();
}

// A press and release on the same cell. A drag whose release lands on its press copies nothing, so
// a click leaves the kill buffer alone.
void click(int row, int col) {
    mouse(MouseMessage::left_down, row, col);
    mouse(MouseMessage::left_up, row, col);
}

// Shift goes only with the press; the move and the release carry none, so the press alone decides
// whether the drag copies or moves the region.
void drag(int row, int col, int to_row, int to_col, bool shift = false) {
    mouse(MouseMessage::left_down, row, col, shift);
    mouse(MouseMessage::move, to_row, to_col);
    mouse(MouseMessage::left_up, to_row, to_col);
}

// Built from the kill buffer's pointer and its length, not from a terminator.
std::string killed() {
    return std::string(reinterpret_cast<const char*>(kill_text()), size_t(kill_length()));
}

}  // namespace

TEST(WindowMouse, ClickPutsDotOnTheCharacter) {
    start_editor("alpha\nbeta\ngamma");
    click(1, 2);
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(dot_offset(), 2);
    // Beyond the end of a line: its end.
    click(2, 40);
    EXPECT_EQ(dot_line_number(), 3);
    EXPECT_EQ(dot_offset(), 5);
    // Below the end of the buffer: the end of the buffer.
    click(10, 3);
    EXPECT_EQ(dot_line_number(), 4);
    EXPECT_EQ(beep_count(), 0);
}

TEST(WindowMouse, ClickInsideATabLandsBeforeIt) {
    // The tab at offset 1 covers cells 1 to 7, "b" sits at cell 8, and the ^A at offset 3 covers
    // cells 9 and 10.
    start_editor("a\tb\x01z");
    click(0, 4);  // inside the tab's cells 1..7
    EXPECT_EQ(dot_offset(), 1);
    click(0, 8);  // the b
    EXPECT_EQ(dot_offset(), 2);
    click(0, 10);  // the second cell of ^A
    EXPECT_EQ(dot_offset(), 3);
}

TEST(WindowMouse, ClicksOnModeAndEchoLinesLeaveDot) {
    start_editor("alpha\nbeta");
    press("C-n C-f");
    click(23, 5);
    click(24, 5);
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(dot_offset(), 1);
}

TEST(WindowMouse, ClickInAnotherWindowMakesItCurrent) {
    start_editor("alpha\nbeta");
    press("C-x 2");
    ASSERT_EQ(window_count(), 2);
    Window* lower = window_list->next;
    click(lower->top_row + 1, 3);
    EXPECT_EQ(current_window, lower);
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(dot_offset(), 3);
}

TEST(WindowMouse, DragCopiesTheRegionAndRightClickYanks) {
    start_editor("hello world\nsecond");
    // Columns 0 to 5 of row 0 cover offsets 0 to 4, "hello". A plain drag copies it and leaves the
    // text as it was.
    drag(0, 0, 0, 5);
    EXPECT_EQ(killed(), "hello");
    EXPECT_EQ(echo_line(), "Use Right Button to paste text.");
    EXPECT_EQ(buffer_text(), "hello world\nsecond");
    // Row 1, column 6 is just past "second", so the yank lands at that line's end.
    mouse(MouseMessage::right_down, 1, 6);
    mouse(MouseMessage::right_up, 1, 6);
    EXPECT_EQ(buffer_text(), "hello world\nsecondhello");
}

TEST(WindowMouse, ShiftDragMovesTheRegionIntoTheKillBuffer) {
    start_editor("hello world");
    // Columns 6 to 11 cover "world", which leaves the buffer and goes into the kill buffer.
    drag(0, 6, 0, 11, true);
    EXPECT_EQ(killed(), "world");
    EXPECT_EQ(buffer_text(), "hello ");
}

TEST(WindowMouse, ReleaseOnThePressCopiesNothing) {
    start_editor("hello world");
    drag(0, 0, 0, 5);
    // This drag ends where it starts, so the kill buffer must still hold "hello" from the first
    // one.
    drag(0, 3, 0, 3);
    EXPECT_EQ(killed(), "hello");
}

TEST(WindowMouse, DraggingAModeLineResizesTheWindows) {
    start_editor("text");
    press("C-x 2");
    Window* upper = window_list;
    const int rows = upper->rows;
    // The row just below the upper window's text rows is its mode line. Dragging that row down
    // three rows gives the upper window three more rows.
    const int mode_row = upper->top_row + upper->rows;
    drag(mode_row, 10, mode_row + 3, 10);
    EXPECT_EQ(upper->rows, rows + 3);
    const int bottom_mode = window_list->next->top_row + window_list->next->rows;
    // Moving the bottom window's mode line up is refused with a message rather than resizing
    // anything.
    drag(bottom_mode, 10, bottom_mode - 2, 10);
    EXPECT_EQ(echo_line(), "Impossible change.");
}

// Malformed events are dropped without a beep; nothing typed after them is
// taken for a position.
TEST(WindowMouse, MalformedEventsAreIgnored) {
    start_editor("alpha");
    // Each text follows %-mouse as its argument. Running to idle after every one shows that no
    // leftover key from one event is read by the next.
    for (const char* text : {"l x,y ", "l 3 ", "zz ", " ", "m 1,2,3 "}) {
        queue_command_name("%-mouse");
        kbd_enqueue_string(text);
        run_until_idle();
    }
    EXPECT_EQ(beep_count(), 0);
    EXPECT_EQ(buffer_text(), "alpha");
    EXPECT_EQ(dot_offset(), 0);
}

TEST(WindowMouse, BothButtonsCancelTheDrag) {
    start_editor("hello world");
    // Emptied first, so a zero length at the end shows that the cancelled drag copied nothing.
    kill_clear();
    mouse(MouseMessage::left_down, 0, 0);
    mouse(MouseMessage::move, 0, 5);
    // A right press while the left button is held cancels the drag, with exactly one beep.
    mouse(MouseMessage::right_down, 0, 5);
    EXPECT_EQ(echo_line(), "Cancelled!");
    EXPECT_EQ(beep_count(), 1);
    mouse(MouseMessage::right_up, 0, 5);
    mouse(MouseMessage::left_up, 0, 5);
    EXPECT_EQ(kill_length(), 0);
}

TEST(WindowMouse, CtrlLeftScrollsEveryTick) {
    std::string text;
    // Sixty lines, so the window has more text than rows and can scroll both ways.
    for (int i = 0; i < 60; ++i) text += "line\n";
    start_editor(text.c_str());
    mouse(MouseMessage::left_down, 5, 0);
    // The top line is kept so that each tick's step can be compared with it.
    Line* top = window_list->top_line;
    mouse_tick(true, false);
    run_until_idle();
    // Ctrl down without the second flag moves the top one line down; with the flag set, the next
    // tick moves it back.
    EXPECT_EQ(window_list->top_line, top->next);
    mouse_tick(true, true);
    run_until_idle();
    EXPECT_EQ(window_list->top_line, top);
    mouse_tick(false, false);  // Ctrl up: no step
    run_until_idle();
    EXPECT_EQ(window_list->top_line, top);
    mouse(MouseMessage::left_up, 5, 0);
}

TEST(WindowMouse, DoubleClickInTheBufferListShowsThatBuffer) {
    start_editor("text");
    make_buffer("extra", "x");
    press("C-x C-b");
    ASSERT_EQ(window_count(), 2);
    int row = -1;
    // Searches the 23 rows above the echo line for the row that lists "extra".
    for (int r = 0; r < 23 && row < 0; ++r)
        if (screen_row(r).find("extra") != std::string::npos) row = r;
    ASSERT_GE(row, 0) << screen_dump();
    // On the name: the list's commands read the word at dot.
    mouse(MouseMessage::left_down, row, 6);
    mouse(MouseMessage::left_up, row, 6);
    // Press, release, double press and release: the order in which the window reports a double
    // click.
    mouse(MouseMessage::left_double, row, 6);
    mouse(MouseMessage::left_up, row, 6);
    bool shown = false;
    // Passes if any window shows the buffer, because the list's command may show it in either
    // window.
    for (Window* wp = window_list; wp; wp = wp->next)
        shown = shown || std::string(wp->buffer->name) == "extra";
    EXPECT_TRUE(shown) << screen_dump();
}

TEST(WindowMouse, PressShowsTheHandAndReleaseTheArrow) {
    start_editor("text");
    mouse(MouseMessage::left_down, 0, 1);
    EXPECT_EQ(test_surface::cursor_shape(), "hand");
    EXPECT_EQ(echo_line(), "Cntrl-left is scroll; drag for region select.");
    mouse(MouseMessage::left_up, 0, 1);
    EXPECT_EQ(test_surface::cursor_shape(), "arrow");
}
