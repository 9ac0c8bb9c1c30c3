// The editor's halves of Cut Region, Copy Region and Paste: the kill
// buffer's text with CR LF line ends for the clipboard, and the clipboard's
// text inserted at dot (CR LF or a lone CR is a line end, the character
// after a lone CR is kept); the editor's code page 437 bytes travel as the
// Unicode characters they show.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/command/dispatch.h"
#include "core/text/kill_buffer.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "win/core/clipboard_text.h"
#include "win/tests/support/test_surface.h"

namespace {

std::u16string clipboard_text_of(const std::string& kill) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(kill.data());
    std::vector<char16_t> out(clipboard_text_size(bytes, kill.size()), u'#');
    const size_t n = clipboard_text_from_kill(bytes, kill.size(), out.data());
    EXPECT_EQ(n + 1, out.size()) << "the size asked for is the size used";
    EXPECT_EQ(out.back(), u'\0');
    return std::u16string(out.data(), n);
}

// The bytes a paste makes of the clipboard's Unicode text, and how many
// characters became '?'.
std::pair<std::string, size_t> bytes_of(const std::u16string& text) {
    std::vector<char> out(text.size() + 1, '#');
    size_t unformed = 0;
    const size_t n = clipboard_bytes_from_unicode(text.data(), text.size(), out.data(), &unformed);
    EXPECT_EQ(out[n], '\0');
    return {std::string(out.data(), n), unformed};
}

std::string kill_buffer() {
    return std::string(reinterpret_cast<const char*>(kill_text()), size_t(kill_length()));
}

// The clipboard text made from the kill buffer, as Copy Region makes it.
std::u16string clipboard_from_kill_buffer() {
    return clipboard_text_of(kill_buffer());
}

}  // namespace

TEST(ClipboardText, LineEndsGetTheirCr) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"", u""},
        {"word", u"word"},
        {"a\nb", u"a\r\nb"},
        {"first\nsecond\n", u"first\r\nsecond\r\n"},
        {"\n\n", u"\r\n\r\n"},
        {"tab\there\x82", u"tab\there\u00E9"},
    };
    for (const auto& [kill, clip] : cases) EXPECT_EQ(clipboard_text_of(kill), clip);
}

// A copy gives each byte the character the screen shows for it; control
// bytes stay control characters.
TEST(ClipboardText, CopyGivesTheCharactersOnTheScreen) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"caf\x82 \x81", u"caf\u00E9 \u00FC"},
        {"\xC9\xCD\xBB\n\xBA\xB0\xBA", u"\u2554\u2550\u2557\r\n\u2551\u2591\u2551"},
        {"\x9C"
         "5 \xE1\xF8",
         u"\u00A35 \u00DF\u00B0"},
        {"\x01\t\x1B\x7F\xFF", u"\x01\t\x1B\u2302\u00A0"},
        {"a\rb", u"a\rb"},
    };
    for (const auto& [kill, clip] : cases) EXPECT_EQ(clipboard_text_of(kill), clip);
}

// A paste gives each character the byte that shows it, and '?' to one
// that has none; a surrogate pair is one character. CR and LF pass as they
// are: the line-end rules come after.
TEST(ClipboardText, PasteGivesTheBytesThatShowTheCharacters) {
    struct Case {
        std::u16string text;
        std::string bytes;
        size_t unformed;
    };
    const Case cases[] = {
        {u"", "", 0},
        {u"plain\r\ntext", "plain\r\ntext", 0},
        {u"caf\u00E9 \u00FC", "caf\x82 \x81", 0},
        {u"\u2554\u2550\u2557\r\u2591", "\xC9\xCD\xBB\r\xB0", 0},
        {u"\u00A3\u00A0\u2302\x7F", "\x9C\xFF\x7F\x7F", 0},
        {u"\u20AC5", "?5", 1},
        {u"\u65E5\u672C", "??", 2},
        {u"it\u2019s \u2014 \u2013", "it?s ? ?", 3},
        {u"a\U0001F600b", "a?b", 1},
        {u"\U0001F600\U0001F601", "??", 2},
        {u"lone \xD83D high", "lone ? high", 1},
        {u"lone \xDE00 low", "lone ? low", 1},
        {u"ends high\xD83D", "ends high?", 1},
        {u"\u263A\u0085", "??", 2},
    };
    for (const Case& c : cases) {
        const auto [bytes, unformed] = bytes_of(c.text);
        EXPECT_EQ(bytes, c.bytes) << bytes;
        EXPECT_EQ(unformed, c.unformed) << bytes;
    }
}

// Every byte comes back from the clipboard as it went: a copy of all 256
// and a paste of what it gave.
TEST(ClipboardText, AllBytesMakeTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    const std::u16string clip = clipboard_text_of(all);
    ASSERT_EQ(clip.size(), 257u) << "one character each, and the CR before the LF";
    const auto [bytes, unformed] = bytes_of(clip);
    std::string want = all;
    want.insert(10, 1, '\r');
    EXPECT_EQ(bytes, want);
    EXPECT_EQ(unformed, 0u);
}

// 64,000 bytes of short lines become 96,000 with their CRs: no 16-bit size
// stands in the way.
TEST(ClipboardText, TextsPast64KbKeepEveryByte) {
    std::string kill;
    std::u16string want;
    for (int i = 0; i < 32000; ++i) {
        kill += "x\n";
        want += u"x\r\n";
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

// The paste of Unicode text: the line-end rules as for any paste, and the
// echo line says how many characters had no form and went in as '?'.
TEST(ClipboardPaste, UnicodeTextSaysWhatHadNoForm) {
    struct Case {
        const char* what;
        std::u16string pasted;
        const char* after;
        const char* echo;  // null: nothing about forms
    };
    const Case cases[] = {
        {"every character has a form", u"caf\u00E9 \u00FC\r\n\u2554\u2591",
         "caf\x82 \x81\n\xC9\xB0", nullptr},
        {"one has none", u"5 \u20AC\rx", "5 ?\nx", "1 character had no form here and became ?"},
        {"three have none", u"\u2019\u2014\U0001F600\r\n", "???\n",
         "3 characters had no form here and became ?"},
        {"the text ends at a NUL", std::u16string(u"\u65E5\0\u65E5", 3), "?",
         "1 character had no form here and became ?"},
    };
    for (const Case& c : cases) {
        start_editor("");
        clipboard_insert_unicode(c.pasted.data(), c.pasted.size());
        // As the window's paste does: an empty command wakes the loop.
        queue_command_name("");
        run_until_idle();
        EXPECT_EQ(buffer_text(), c.after) << c.what;
        if (c.echo)
            EXPECT_EQ(echo_line(), c.echo) << c.what;
        else
            EXPECT_EQ(echo_line().find("no form"), std::string::npos) << c.what;
    }
}

TEST(ClipboardPaste, UnicodeIntoReadOnlyBufferSaysNothingOfForms) {
    start_editor("fixed");
    current_buffer->flags |= BUF_READONLY;
    const std::u16string text = u"\u20AC";
    clipboard_insert_unicode(text.data(), text.size());
    EXPECT_EQ(buffer_text(), "fixed");
    EXPECT_EQ(echo_line().find("no form"), std::string::npos) << echo_line();
}

TEST(ClipboardCopy, TwoFullLinesEachEndWithCrLf) {
    start_editor("first\nsecond\nthird");
    type_keys("NUL C-n C-n");
    run_until_idle();
    test_surface::reset_counts();
    ASSERT_TRUE(clipboard_take_region(false));
    EXPECT_EQ(kill_buffer(), "first\nsecond\n");
    EXPECT_EQ(clipboard_from_kill_buffer(), u"first\r\nsecond\r\n");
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
    EXPECT_EQ(clipboard_from_kill_buffer(), u"two\r\n");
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
