// The editor's halves of Cut Region, Copy Region and Paste: the kill
// buffer's text with CR LF line ends for the clipboard, and the clipboard's
// text inserted at dot (CR LF or a lone CR is a line end, the character
// after a lone CR is kept).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/kill_buffer.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "win/core/clipboard_text.h"
#include "win/tests/support/test_surface.h"

namespace {

std::string clipboard_text_of(const std::string& kill) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(kill.data());
    std::vector<char> out(clipboard_text_size(bytes, kill.size()), '#');
    const size_t n = clipboard_text_from_kill(bytes, kill.size(), out.data());
    EXPECT_EQ(n + 1, out.size()) << "the size asked for is the size used";
    EXPECT_EQ(out.back(), '\0');
    return std::string(out.data(), n);
}

std::string kill_buffer() {
    return std::string(reinterpret_cast<const char*>(kill_text()), size_t(kill_length()));
}

// The clipboard text made from the kill buffer, as Copy Region makes it.
std::string clipboard_from_kill_buffer() {
    return clipboard_text_of(kill_buffer());
}

}  // namespace

TEST(ClipboardText, LineEndsGetTheirCr) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"word", "word"},
        {"a\nb", "a\r\nb"},
        {"first\nsecond\n", "first\r\nsecond\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"tab\there\x82", "tab\there\x82"},
    };
    for (const auto& [kill, clip] : cases) EXPECT_EQ(clipboard_text_of(kill), clip);
}

// 64,000 bytes of short lines become 96,000 with their CRs: no 16-bit size
// stands in the way.
TEST(ClipboardText, TextsPast64KbKeepEveryByte) {
    std::string kill, want;
    for (int i = 0; i < 32000; ++i) {
        kill += "x\n";
        want += "x\r\n";
    }
    EXPECT_EQ(clipboard_text_size(reinterpret_cast<const unsigned char*>(kill.data()), kill.size()),
              96001u);
    EXPECT_EQ(clipboard_text_of(kill), want);
}

TEST(ClipboardPaste, LengthCountsEachLineEndOnce) {
    const std::pair<const char*, size_t> cases[] = {
        {"", 0}, {"abc", 3}, {"a\r\nb", 3}, {"a\rb", 3}, {"a\nb", 3}, {"a\r\n\r\nb", 4}, {"\r", 1},
    };
    for (const auto& [text, n] : cases) EXPECT_EQ(paste_length(text), n) << text;
}

struct PasteCase {
    const char* what;
    const char* before;  // the buffer; dot at the start unless at is set
    int at;              // offset of dot on the first line
    const char* pasted;
    const char* after;
    int dot_line, dot_offset;
};

TEST(ClipboardPaste, InsertsAtDotWithLineEnds) {
    const PasteCase cases[] = {
        {"two lines", "", 0, "one\r\ntwo", "one\ntwo", 2, 3},
        {"an empty line between two", "", 0, "a\r\n\r\nb", "a\n\nb", 3, 1},
        {"last line ends with CR LF", "", 0, "last\r\n", "last\n", 2, 0},
        {"a lone CR keeps the next character", "", 0, "a\rb", "a\nb", 2, 1},
        {"CR CR LF", "", 0, "x\r\r\ny", "x\n\ny", 3, 1},
        {"a CR at the very end", "", 0, "end\r", "end\n", 2, 0},
        {"an LF alone is a character", "", 0, "a\nb", "a\nb", 1, 3},
        {"into the middle of a line", "HEAD TAIL", 5, "1\r\n2", "HEAD 1\n2TAIL", 2, 1},
    };
    for (const PasteCase& c : cases) {
        start_editor(c.before);
        current_window->dot_offset = c.at;
        clipboard_insert_text(c.pasted);
        run_until_idle();
        EXPECT_EQ(buffer_text(), c.after) << c.what;
        EXPECT_EQ(dot_line_number(), c.dot_line) << c.what;
        EXPECT_EQ(dot_offset(), c.dot_offset) << c.what;
    }
}

TEST(ClipboardPaste, OneUndoTakesThePasteAway) {
    start_editor("keep");
    current_window->dot_offset = 2;
    clipboard_insert_text("one\r\ntwo\rthree");
    EXPECT_EQ(buffer_text(), "keone\ntwo\nthreeep");
    type_command("undo-last-undoable");
    EXPECT_EQ(buffer_text(), "keep");
}

TEST(ClipboardPaste, ReadOnlyBufferTakesNothingAndKeepsNoUndo) {
    start_editor("fixed");
    current_buffer->flags |= BUF_READONLY;
    const int beeps = beep_count();
    clipboard_insert_text("more\r\ntext");
    EXPECT_EQ(buffer_text(), "fixed");
    EXPECT_GT(beep_count(), beeps);
    EXPECT_EQ(current_buffer->undo_record, nullptr)
        << "an undo must not remove text that never went in";
}

// 100,000 bytes in 1,250 lines, and one line of 70,000 characters.
TEST(ClipboardPaste, TextsPast64Kb) {
    std::string text, want;
    const std::string row(78, 'r');
    for (int i = 0; i < 1250; ++i) {
        text += row + "\r\n";
        want += row + "\n";
    }
    start_editor("");
    clipboard_insert_text(text.c_str());
    EXPECT_EQ(buffer_text(), want);
    EXPECT_EQ(dot_line_number(), 1251);

    start_editor("");
    const std::string long_line(70000, 'L');
    clipboard_insert_text(long_line.c_str());
    EXPECT_EQ(buffer_text(), long_line);
    EXPECT_EQ(dot_offset(), 70000);
}

TEST(ClipboardCopy, TwoFullLinesEachEndWithCrLf) {
    start_editor("first\nsecond\nthird");
    type_keys("NUL C-n C-n");
    run_until_idle();
    test_surface::reset_counts();
    ASSERT_TRUE(clipboard_take_region(false));
    EXPECT_EQ(kill_buffer(), "first\nsecond\n");
    EXPECT_EQ(clipboard_from_kill_buffer(), "first\r\nsecond\r\n");
    EXPECT_EQ(buffer_text(), "first\nsecond\nthird");
    EXPECT_TRUE(test_surface::alerts().empty());
}

// The kill buffer starts empty: an earlier kill is not put on the clipboard
// again.
TEST(ClipboardCopy, StartsFromAnEmptyKillBuffer) {
    start_editor("alpha beta");
    type_keys("C-k C-y NUL ESC b");
    run_until_idle();
    ASSERT_TRUE(clipboard_take_region(false));
    EXPECT_EQ(kill_buffer(), "beta");
}

TEST(ClipboardCopy, NoMarkSaysSoAndLeavesTheClipboard) {
    start_editor("text");
    EXPECT_FALSE(clipboard_take_region(false));
    EXPECT_EQ(echo_line(), "No mark set in this window");
    EXPECT_EQ(test_surface::alerts(),
              std::vector<std::string>{"Can't copy region; clipboard not updated."});
}

TEST(ClipboardCut, TakesTheRegionAwayAndYankBringsItBack) {
    start_editor("one\ntwo\nthree");
    type_keys("C-n NUL C-n");
    run_until_idle();
    ASSERT_TRUE(clipboard_take_region(true));
    EXPECT_EQ(buffer_text(), "one\nthree");
    EXPECT_EQ(clipboard_from_kill_buffer(), "two\r\n");
    type_keys("C-y");
    EXPECT_EQ(buffer_text(), "one\ntwo\nthree");
}

TEST(ClipboardCut, ReadOnlyBufferIsLeftAsItWas) {
    start_editor("one\ntwo");
    type_keys("NUL C-n");
    run_until_idle();
    current_buffer->flags |= BUF_READONLY;
    EXPECT_FALSE(clipboard_take_region(true));
    EXPECT_EQ(buffer_text(), "one\ntwo");
    EXPECT_EQ(test_surface::alerts(),
              std::vector<std::string>{"Can't delete region; clipboard not updated."});
    EXPECT_EQ(current_buffer->undo_record, nullptr);
}
