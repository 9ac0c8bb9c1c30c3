// Kill runs, yanks, region case changes and one-step undo.
#include <gtest/gtest.h>

#include <string>

#include "core/text/kill_buffer.h"
#include "core/text/records.h"
#include "core/text/undo.h"
#include "tests/support/harness.h"
#include "tests/support/kill_text.h"

// Two C-k in a row add to one kill: first the line text, then the newline. The C-f between them
// breaks the run, so the next C-k starts afresh with "ine two". In the second buffer, the mark and
// motion commands between the two C-w start a new kill, so only the last region is left.
TEST(Kill, ConsecutiveKillsCollectOthersStartAfresh) {
    start_editor("line one\nline two");
    type_keys("C-k C-k");
    EXPECT_EQ(kill_contents(), "line one\n");
    type_keys("C-f C-k");
    EXPECT_EQ(kill_contents(), "ine two");
    start_editor("alpha beta");
    type_keys("NUL ESC f C-w NUL ESC f C-w");  // marks and motions between
    EXPECT_EQ(kill_contents(), "beta");
}

// The two ESC f leave the point after "two". C-k kills " three", and then ESC DEL kills "two"
// backwards. The backward kill continues the run and puts its text in front, which gives "two
// three".
TEST(Kill, BackwardKillPutsTextInFront) {
    start_editor("one two three");
    type_keys("ESC f ESC f C-k ESC DEL");
    EXPECT_EQ(kill_contents(), "two three");
    EXPECT_EQ(buffer_text(), "one ");
}

// After the first forward kill, the text starts 256 bytes into a 1024-byte block. That leaves room
// in front for later backward kills.
TEST(Kill, FirstForwardGrowthLeavesRoomInFront) {
    start_editor("abc");
    type_keys("C-k");
    run_until_idle();
    EXPECT_EQ(kill_start_index(), 256);
    EXPECT_EQ(kill_size_value(), 1024);
}

// The region runs from offset 0 to column 2 of line two, so it holds "hello\nwo". Copying leaves
// the text as it was, so the read-only flag does not stop it and nothing beeps.
TEST(Kill, CopyRegionWorksInReadOnlyBuffer) {
    start_editor("hello\nworld");
    current_buffer->flags |= BUF_READONLY;
    type_keys("NUL C-n C-f C-f ESC w");
    EXPECT_EQ(echo_line(), "Region copied.");
    EXPECT_EQ(kill_contents(), "hello\nwo");
    EXPECT_EQ(buffer_text(), "hello\nworld");
    EXPECT_EQ(beep_count(), 0);
}

// A single undo removes all three copies that were inserted. After the undo, the kill buffer holds
// the removed "ababab" rather than the original "ab".
TEST(Kill, YankCountAndUndoRemovesEveryCopy) {
    start_editor("ab");
    type_keys("C-k C-u 3 C-y");
    EXPECT_EQ(buffer_text(), "ababab");
    EXPECT_EQ(mark_offset(), 4);  // the start of the last copy
    EXPECT_EQ(dot_offset(), 6);
    type_command("undo-last-undoable");
    EXPECT_EQ(buffer_text(), "");
    EXPECT_EQ(kill_contents(), "ababab");
}

// The region runs from offset 0 to the start of line two. Only ASCII letters change case, and the
// digit and the 0xe9 byte stay as they are. Changing the first line marks it LINE_TOUCHED.
TEST(Kill, RegionCaseChangesOnlyAsciiLetters) {
    start_editor("ab1\xe9z\ncd");
    type_keys("NUL C-n C-x C-u");
    EXPECT_EQ(buffer_text(), "AB1\xe9Z\ncd");
    EXPECT_TRUE(first_line(current_buffer)->flags & LINE_TOUCHED);
    type_keys("C-x C-l");
    EXPECT_EQ(buffer_text(), "ab1\xe9z\ncd");
}

// The 70000-byte line exceeds the kill buffer maximum. The part that does not fit stays in the
// text, the kill ends up empty, and the block size stays at or below 64512.
TEST(Kill, KillBufferStopsAtItsMaximum) {
    std::string line(70000, 'k');
    start_editor(line.c_str());
    type_keys("C-k");
    EXPECT_EQ(echo_line(), "Kill buffer size at maximum.");
    run_until_idle();
    EXPECT_EQ(kill_length(), 0);  // the chunk that did not fit stays in the text
    EXPECT_EQ(buffer_text().size(), 70000u);
    EXPECT_LE(kill_size_value(), 64512);
}

// Copying stops adding bytes once the block cannot grow again, after 64256 of them. What was kept
// is exactly the front of the line, and the text is unchanged.
TEST(Kill, CopyRegionFillsTheKillBufferUpToItsMaximum) {
    std::string line;
    while (line.size() < 70000) line += "0123456789";
    start_editor(line.c_str());
    type_keys("NUL C-e ESC w");
    EXPECT_EQ(echo_line(), "Kill buffer size at maximum.");
    // Characters are stored one by one until the block cannot grow again.
    std::string kept = kill_contents();
    EXPECT_EQ(kept.size(), 64256u);
    EXPECT_TRUE(kept == line.substr(0, kept.size()));
    EXPECT_TRUE(buffer_text() == line);
}

// Each case holds the start text, the keys typed, the text expected after one undo, and the
// expected echo line, which is empty when it is not checked.
struct UndoCase {
    const char* start;
    const char* keys;
    const char* after_undo;
    const char* message;
};

// Each case is undone once. Typing "a b c" and undoing leaves "ab", so each character is a
// separate step. C-k is not undoable and gives the message. The word case change, the C-t
// transpose and the C-o open line each return to the start text.
TEST(Undo, OneStepByPosition) {
    const UndoCase cases[] = {
        {"", "a b c", "ab", ""},
        {"x", "C-e a", "x", ""},
        {"abc def", "C-k", "", "Nothing to Undo."},
        {"one two", "C-u 2 ESC u", "one two", ""},
        {"ab", "C-f C-t", "ab", ""},
        {"l1\nl2", "C-o", "l1\nl2", ""},
    };
    for (const UndoCase& c : cases) {
        start_editor(c.start);
        type_keys(c.keys);
        type_command("undo-last-undoable");
        EXPECT_EQ(buffer_text(), c.after_undo) << c.keys;
        // An empty message means the echo line is not checked for that case.
        if (*c.message) {
            EXPECT_EQ(echo_line(), c.message) << c.keys;
        }
    }
}

// Undoing a word case change is itself recorded as a step, so a second undo puts the upper case
// back.
TEST(Undo, WordCaseUndoTwiceRedoes) {
    start_editor("one two three");
    type_keys("C-u 2 ESC u");
    EXPECT_EQ(buffer_text(), "ONE TWO three");
    type_command("undo-last-undoable");
    EXPECT_EQ(buffer_text(), "one two three");
    type_command("undo-last-undoable");
    EXPECT_EQ(buffer_text(), "ONE TWO three");
}

// The stored offset 40 lies past the end of the 7-byte line. Undo clamps it to the line end, where
// there is nothing left to remove. The text stays "abcdefx" and the dot ends at 7.
TEST(Undo, RecordOutlivesShorterText) {
    start_editor("abcdef");
    type_keys("C-e x");  // insertion recorded at offset 6
    run_until_idle();
    current_buffer->undo_record->offset = 40;  // as if the line had shrunk since
    type_command("undo-last-undoable");
    EXPECT_EQ(buffer_text(), "abcdefx");  // clamped to the line end: nothing left to undo there
    EXPECT_EQ(dot_offset(), 7);
}

// Overwriting a character leaves no undo record, so undo reports that it has nothing to do.
TEST(Undo, OverwriteModeRecordsNothing) {
    start_editor("abc");
    current_buffer->flags |= BUF_OVERWRITE;
    type_keys("x");
    EXPECT_EQ(buffer_text(), "xbc");
    type_command("undo-last-undoable");
    EXPECT_EQ(echo_line(), "Nothing to Undo.");
}

// The two C-k kill "ab\n". Yanking at the end of "cd" inserts the newline as a real line break,
// and one undo removes both the text and that break.
TEST(Kill, YankedLineEndsAreLineBreaksAndUndoRemovesThem) {
    // RET would move onto the empty line below instead of breaking the line.
    start_editor("ab\ncd\n\nrest");
    type_keys("C-k C-k C-e C-y");
    EXPECT_EQ(buffer_text(), "cdab\n\n\nrest");
    type_command("undo-last-undoable");
    EXPECT_EQ(buffer_text(), "cd\n\nrest");
}
