// Insertion, deletion and the small commands around dot, through typed keys:
// line breaks, transposition, blank removal, kill-line and its kill runs,
// indentation, the tab keys, the position reports and the read-only guard.
#include <gtest/gtest.h>

#include <string>

#include "core/edit/basic.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/key_cases.h"
#include "tests/support/kill_text.h"

namespace {

using EditCase = KeysCase;

// The fields of each case, in order: name, starting text, keys, expected text, dot line, dot
// offset, and a last count that is 1 in the failing cases.
class EditTable : public testing::TestWithParam<EditCase> {};

// Every row goes through the shared helper, so a new case needs only a new entry in the list
// below.
TEST_P(EditTable, GivesExpectedTextAndDot) {
    expect_keys_case(GetParam());
}

// TransposeMidLine: dot at 2 swaps b and c and moves past them to 3.
// NewlineUsesFollowingEmptyLine: RET at the end of "ab" moves onto the empty line instead of
// inserting, and with C-u 2 one line is reused and one inserted. NewlineAndIndentWide: an indent
// of 17 columns is rebuilt as two tabs (16) and one space, so dot is at offset 3.
// DeleteCharNegative: ESC - 2 C-d at the end deletes the two characters before dot.
INSTANTIATE_TEST_SUITE_P(
    Editing, EditTable,
    testing::Values(
        EditCase{"TransposeMidLine", "abcd", "C-f C-f C-t", "acbd", 1, 3, 0},
        EditCase{"TransposeAtLineEnd", "ab\nxy", "C-e C-t", "ba\nxy", 1, 2, 0},
        EditCase{"TransposeAtLineStartFails", "ab", "C-t", "ab", 1, 0, 1},
        EditCase{"TransposeOneCharLineFails", "a", "C-e C-t", "a", 1, 1, 1},
        EditCase{"NewlineSplits", "abcd", "C-f C-f RET", "ab\ncd", 2, 0, 0},
        EditCase{"NewlineUsesFollowingEmptyLine", "ab\n\ncd", "C-e RET", "ab\n\ncd", 2, 0, 0},
        EditCase{"NewlineCountMixes", "ab\n\ncd", "C-e C-u 2 RET", "ab\n\n\ncd", 3, 0, 0},
        EditCase{"NewlineMidLineBeforeEmptyLine", "ab\n\ncd", "C-f RET", "a\nb\n\ncd", 2, 0, 0},
        EditCase{"OpenLineThree", "abcd", "C-f C-f C-u 3 C-o", "ab\n\n\ncd", 1, 2, 0},
        EditCase{"OpenLineAtLineStart", "ab", "C-o", "\nab", 1, 0, 0},
        EditCase{"OpenLineZero", "ab", "C-f C-u 0 C-o", "ab", 1, 1, 0},
        EditCase{"DeleteBlankLinesInRun", "a\n\n\n\n\nb", "C-n C-n C-x C-o", "a\n\nb", 3, 0, 0},
        EditCase{"DeleteBlankLinesFromText", "a\n\n\nb", "C-x C-o", "a\nb", 2, 0, 0},
        EditCase{"DeleteBlankLinesNoneFollow", "a\nb", "C-x C-o", "a\nb", 1, 0, 0},
        EditCase{"DeleteBlankLinesAtEnd", "a\n\n\n", "C-n C-x C-o", "a\n\n", 3, 0, 1},
        EditCase{"JustOneSpace", "a  \t b", "C-f C-f C-f ESC SPC", "a b", 1, 2, 0},
        EditCase{"JustOneSpaceAddsOne", "ab", "C-f ESC SPC", "a b", 1, 2, 0},
        EditCase{"DeleteHorizontalSpace", "a \t b\nc d", "C-f C-f ESC \\", "ab\nc d", 1, 1, 0},
        EditCase{"DeleteCharPlain", "abc", "C-f C-d", "ac", 1, 1, 0},
        EditCase{"DeleteCharJoinsLines", "ab\ncd", "C-e C-d", "abcd", 1, 2, 0},
        EditCase{"DeleteCharAtEndFails", "ab", "C-e C-d", "ab", 1, 2, 1},
        EditCase{"DeleteCharNegative", "abcd", "C-e ESC - 2 C-d", "ab", 1, 2, 0},
        EditCase{"DeleteBackward", "ab\ncd", "C-n DEL", "abcd", 1, 2, 0},
        EditCase{"DeleteBackwardAtStartFails", "ab", "DEL", "ab", 1, 0, 1},
        EditCase{"DeleteBackwardCount", "abcd", "C-e C-u 3 DEL", "a", 1, 1, 0},
        EditCase{"KillLineRest", "abc\ndef", "C-f C-k", "a\ndef", 1, 1, 0},
        EditCase{"KillLineBlanksTakeLineEnd", "ab  \ncd", "C-f C-f C-k", "abcd", 1, 2, 0},
        EditCase{"KillLineEmptyTakesLineEnd", "ab\n\ncd", "C-n C-k", "ab\ncd", 2, 0, 0},
        EditCase{"KillLineZeroKillsFirstHalf", "abcdef", "C-f C-f C-f C-u 0 C-k", "def", 1, 0, 0},
        EditCase{"KillLineMinusOne", "xy\nabcdef", "C-n C-f C-f ESC - C-k", "cdef", 1, 0, 0},
        EditCase{"KillLineTwoLines", "ab\ncd\nef", "C-f C-u 2 C-k", "aef", 1, 1, 0},
        EditCase{"KillLineAtEndFails", "ab", "C-e C-k", "ab", 1, 2, 1},
        EditCase{"NewlineAndIndent", "\t   abc", "C-e LFD", "\t   abc\n\t   ", 2, 4, 0},
        EditCase{"NewlineAndIndentWide", "                 x", "C-e LFD",
                 "                 x\n\t\t ", 2, 3, 0},
        EditCase{"NewlineAndIndentZero", "\tabc", "C-e C-u 0 LFD", "\tabc\n", 2, 0, 0},
        EditCase{"TabKey", "ab", "C-f TAB", "a\tb", 1, 2, 0},
        EditCase{"TabKeyCount", "ab", "C-f C-u 3 TAB", "a\t\t\tb", 1, 4, 0}),
    CaseName());

TEST(KillLine, ConsecutiveKillsCollectInOrder) {
    // The first C-k kills "abc", the second the line end, and both land in one kill: "abc\n".
    start_editor("abc\ndef");
    press("C-k C-k");
    EXPECT_EQ(buffer_text(), "def");
    EXPECT_EQ(kill_contents(), "abc\n");
}

TEST(KillLine, AnyOtherCommandStartsANewKill) {
    start_editor("abc\ndef\nghi");
    press("C-k C-f C-k");
    EXPECT_EQ(buffer_text(), "\n\nghi");
    EXPECT_EQ(kill_contents(), "def");
}

TEST(KillLine, ArgumentZeroAndMinusOneKillText) {
    start_editor("xy\nabcdef");
    press("C-n C-f C-f ESC - C-k");
    EXPECT_EQ(kill_contents(), "xy\nab");
}

TEST(KillLine, DeleteCharWithArgumentJoinsTheKill) {
    start_editor("abcdef");
    // Two counted deletes in a row append to one kill, giving "abcd".
    press("C-u 2 C-d C-u 2 C-d");
    EXPECT_EQ(buffer_text(), "ef");
    EXPECT_EQ(kill_contents(), "abcd");
}

TEST(KillLine, DeleteBackwardWithArgumentKills) {
    start_editor("abcdef");
    // A counted DEL kills the characters before dot.
    press("C-e C-u 2 DEL");
    EXPECT_EQ(buffer_text(), "abcd");
    EXPECT_EQ(kill_contents(), "ef");
}

TEST(Undo, TransposeUndoesAndLeavesNothing) {
    start_editor("abcd");
    press("C-f C-f C-t");
    ASSERT_EQ(buffer_text(), "acbd");
    type_command("undo-last-undoable");
    // The undo itself is not recorded, so a second undo finds nothing.
    EXPECT_EQ(buffer_text(), "abcd");
    type_command("undo-last-undoable");
    EXPECT_EQ(echo_line(), "Nothing to Undo.");
}

TEST(Undo, OpenLineUndoRemovesTheLineEnds) {
    start_editor("abcd");
    press("C-f C-f C-u 3 C-o C-n");
    // Undoing the three line ends opened by C-u 3 C-o puts them in the kill buffer.
    type_command("undo-last-undoable");
    EXPECT_EQ(buffer_text(), "abcd");
    EXPECT_EQ(kill_contents(), "\n\n\n");
}

TEST(Undo, TabKeyRecordsAnInsertion) {
    start_editor("ab");
    press("C-f C-u 2 TAB");
    type_command("undo-last-undoable");
    EXPECT_EQ(buffer_text(), "ab");
}

TEST(Undo, KillLineClearsTheRecord) {
    start_editor("ab\ncd");
    // C-t makes "ba"; the later C-k clears the record, so that transpose can no longer be undone.
    press("C-f C-t C-n C-a C-k");
    type_command("undo-last-undoable");
    EXPECT_EQ(echo_line(), "Nothing to Undo.");
    EXPECT_EQ(buffer_text(), "ba\n");
}

// The TAB key types a tab as any typed character would: over the text in
// overwrite mode, past the line end, and without a message.
TEST(TabKey, OverwritesInOverwriteModeSilently) {
    start_editor("abcd");
    current_buffer->flags |= BUF_OVERWRITE;
    const std::string before = echo_line();
    // Dot at 1: two tabs replace b and c, then C-e TAB appends past the line end, leaving dot at
    // 5.
    press("C-f C-u 2 TAB C-e TAB");
    EXPECT_EQ(buffer_text(), "a\t\td\t");
    EXPECT_EQ(dot_offset(), 5);
    EXPECT_EQ(echo_line(), before);
}

TEST(HardTab, InsertsWithMessage) {
    start_editor("ab");
    press("C-f");
    // Unlike the TAB key, hard-tab reports "Hard Tab" on the echo line.
    type_command("hard-tab");
    EXPECT_EQ(buffer_text(), "a\tb");
    EXPECT_EQ(echo_line(), "Hard Tab");
}

// Every text-changing command refuses a read-only buffer with a beep; the
// main loop beeps once more for the failed command.
class ReadOnlyGuard : public testing::TestWithParam<const char*> {};

TEST_P(ReadOnlyGuard, BeepsAndLeavesTextAlone) {
    // The text has blanks and blank lines, so each command below would change something from dot
    // at offset 2.
    expect_read_only_refusal("ab  cd\n\n\nef", "C-f C-f", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Editing, ReadOnlyGuard,
                         testing::Values("C-t", "C-o", "RET", "LFD", "C-x C-o", "ESC SPC", "ESC \\",
                                         "C-d", "C-u 2 C-d", "DEL", "C-k", "C-u 0 C-k", "TAB"));

TEST(ReadOnly, KillLineKeepsTheKillBuffer) {
    start_editor("abc\ndef");
    press("C-k C-n");
    // C-n after the first kill ends that run; the refused C-k then leaves the held "abc"
    // untouched.
    current_buffer->flags |= BUF_READONLY;
    press("C-k");
    EXPECT_EQ(kill_contents(), "abc");
}

std::string ten_lines_of_nine() {
    // Ten lines of nine digits make 99 characters with the nine newlines.
    std::string text;
    for (int i = 0; i < 10; ++i) text += std::string(i ? "\n" : "") + "123456789";
    return text;
}

TEST(WhatLine, ShowsLineColumnAndPercent) {
    start_editor(ten_lines_of_nine().c_str());
    press("C-u 4 C-n");
    type_command("what-line");
    EXPECT_EQ(echo_line(), "Line 5 Col 1 (40%)");
}

TEST(WhatLine, ColumnAfterTabInColumnEight) {
    start_editor("1234567\tX");
    press("C-u 8 C-f");
    // current_column counts from 1: the tab after seven digits reaches 0-based column 8, shown as
    // 9; 8 of 9 characters shows as 88%, since the percent is cut, not rounded.
    EXPECT_EQ(current_column(), 9);
    type_command("what-line");
    EXPECT_EQ(echo_line(), "Line 1 Col 9 (88%)");
}

// 25,000,000 characters times 100 do not fit in 32 bits.
TEST(WhatLine, PercentOfAHugeBuffer) {
    start_editor(std::string(30000000, 'x').c_str());
    run_until_idle();
    // Dot is set directly rather than moved by keys; 25,000,000 of 30,000,000 is 83.3, shown as
    // 83%.
    current_window->dot_offset = 25000000;
    type_command("what-line");
    EXPECT_EQ(echo_line(), "Line 1 Col 25000001 (83%)");
}

TEST(WhatLine, EmptyBufferIsAllTheWay) {
    start_editor();
    // With no characters in the buffer, the percent shows as 100.
    type_command("what-line");
    EXPECT_EQ(echo_line(), "Line 1 Col 1 (100%)");
}

TEST(WhatCursorPosition, LineEndShowsControlJ) {
    start_editor("ab\ncd");
    press("C-e C-x =");
    // At the line end the character under dot is the newline, shown as ^J with octal 012; point 2
    // of 5 characters is 40%.
    EXPECT_EQ(echo_line(), "Char: ^J (012)  point=2(40%) line=1  row=1  col=3");
}

TEST(WhatCursorPosition, OrdinaryCharacterAndRow) {
    start_editor("ab\ncd");
    press("C-n C-f C-x =");
    // 'd' is octal 0144; point 4 of 5 is 80%, and col counts from 1.
    EXPECT_EQ(echo_line(), "Char: d (0144)  point=4(80%) line=2  row=2  col=2");
}

TEST(WhatCursorPosition, ControlCharacterInText) {
    start_editor("a\x01z");
    press("C-f C-x =");
    // The control character shows as ^A (01); point 1 of 3 is 33%.
    EXPECT_EQ(echo_line(), "Char: ^A (01)  point=1(33%) line=1  row=1  col=2");
}

TEST(Columns, LineIndentAndInsertIndent) {
    start_editor(" \t  x\nabc");
    // The space reaches column 1, the tab column 8 and the two spaces column 10, where x stops the
    // count.
    EXPECT_EQ(line_indent(current_window->dot_line), 10);
    EXPECT_EQ(line_indent(current_window->dot_line->next), 0);
    press("C-n");
    // Indent 19 is two tabs to 16 and three spaces; current_column then reports 20 because it
    // counts from 1.
    EXPECT_TRUE(insert_indent(19));
    EXPECT_EQ(buffer_text(), " \t  x\n\t\t   abc");
    EXPECT_EQ(current_column(), 20);
}

}  // namespace
