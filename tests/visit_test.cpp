// Visiting and reading files: every byte of a file arrives in the buffer
// (CR LF and LF line ends, long lines whole, NUL and ^Z as text), insert-file
// splices at dot, buffers get their names from files, and a file that cannot
// be read never looks like a new one.
#include "core/files/visit.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/files/file_names.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "core/text/sanity_check.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

int line_count(const Buffer* bp) {
    int n = 0;
    for (const Line* lp = first_line(bp); lp != bp->header; lp = lp->next) ++n;
    return n;
}

bool has_mode(const Buffer* bp, const MapName* mode) {
    for (int i = 1; i <= bp->mode_count; ++i)
        if (bp->modes[i] == mode) return true;
    return false;
}

class VisitTest : public ::testing::Test {
protected:
    void SetUp() override { start_editor(); }
    // Out of the directory before it is removed.
    void TearDown() override { chdir("/"); }
    TempDir dir{"visit"};
};

struct ReadCase {
    const char* label;
    std::string bytes;    // the file
    std::string text;     // the buffer, lines joined by '\n'
    const char* message;  // after the read
    std::string written;  // the file written back from the buffer
};

std::string repeat(char c, size_t n) {
    return std::string(n, c);
}

// The names in a host directory, joined by blanks.
std::string entries(const std::string& host_dir) {
    std::string names;
    DIR* d = opendir(host_dir.c_str());
    while (const dirent* e = d ? readdir(d) : nullptr) {
        if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2])))
            continue;
        names += (names.empty() ? "" : " ") + std::string(e->d_name);
    }
    if (d) closedir(d);
    return names;
}

TEST_F(VisitTest, ReadsEveryByteAndWritesItBack) {
    const std::string nul_text("a\0b\x1a", 4);
    const ReadCase cases[] = {
        {"no line end", "abc", "abc", "(Read 0 lines)", "abc"},
        {"CR LF", "abc\r\n", "abc\n", "(Read 1 line)", "abc\r\n"},
        {"lone CR is text", "a\rb\r\n", "a\rb\n", "(Read 1 line)", "a\rb\r\n"},
        {"LF LF", "a\n\n", "a\n\n", "(Read 2 lines)", "a\r\n\r\n"},
        {"empty file", "", "", "(Read 0 lines)", ""},
        {"512", repeat('x', 512) + "\r\nz", repeat('x', 512) + "\nz", "(Read 1 line)",
         repeat('x', 512) + "\r\nz"},
        {"513", repeat('x', 513) + "\nz", repeat('x', 513) + "\nz", "(Read 1 line)",
         repeat('x', 513) + "\r\nz"},
        {"1500", repeat('y', 1500) + "\r\n" + repeat('w', 1500) + "\r\n",
         repeat('y', 1500) + "\n" + repeat('w', 1500) + "\n", "(Read 2 lines)",
         repeat('y', 1500) + "\r\n" + repeat('w', 1500) + "\r\n"},
        {"CR at 512", repeat('a', 511) + "\rb\r\n", repeat('a', 511) + "\rb\n", "(Read 1 line)",
         repeat('a', 511) + "\rb\r\n"},
        {"NUL and ^Z", nul_text + "\r\nz\x1a", nul_text + "\nz\x1a", "(Read 1 line)",
         nul_text + "\r\nz\x1a"},
    };
    int n = 0;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string file = "case" + std::to_string(++n) + ".txt";
        write_host_file(dir.host_path(file), c.bytes);
        visit_file(dir.path(file));
        EXPECT_EQ(buffer_text(), c.text);
        EXPECT_EQ(echo_line(), c.message);
        EXPECT_EQ(current_buffer->flags & BUF_CHANGED, 0);
        EXPECT_STREQ(current_buffer->file_name, dir.path(file).c_str());
        file_command("C-x C-w", dir.path("out" + std::to_string(n)));
        EXPECT_EQ(read_host_file(dir.host_path("out" + std::to_string(n))), c.written);
    }
    // An empty file still gives the buffer one (empty) line to stand on.
    visit_file(dir.path("case5.txt"));
    EXPECT_EQ(line_count(current_buffer), 1);
}

TEST_F(VisitTest, InsertFileSplicesAtDotBetweenDotAndMark) {
    start_editor("hello world");
    write_host_file(dir.host_path("two.txt"), "one\r\ntwo");
    write_host_file(dir.host_path("ends.txt"), "one\r\n");
    type_keys("C-f C-f C-f C-f C-f C-f");
    file_command("C-x i", dir.path("two.txt"));
    EXPECT_EQ(buffer_text(), "hello one\ntwoworld");
    EXPECT_EQ(dot_line_number(), 1);
    EXPECT_EQ(dot_offset(), 6);
    EXPECT_EQ(mark_line_number(), 2);
    EXPECT_EQ(mark_offset(), 3);
    const Line* first = first_line(current_buffer);
    EXPECT_TRUE(first->flags & LINE_TOUCHED);
    EXPECT_TRUE(first->next->flags & LINE_TOUCHED);
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);
    EXPECT_STREQ(current_buffer->file_name, "");
    EXPECT_EQ(echo_line(), "(Read 1 line)");

    // A file that ends with a line end leaves the rest of the line on its own.
    file_command("C-x i", dir.path("ends.txt"));
    EXPECT_EQ(buffer_text(), "hello one\none\ntwoworld");
    EXPECT_EQ(mark_line_number(), 2);
    EXPECT_EQ(mark_offset(), 0);
}

TEST_F(VisitTest, InsertFileRefusesMissingReadOnlyAndDirectory) {
    start_editor("keep");
    type_keys("C-f C-f");
    file_command("C-x i", dir.path("absent.txt"));
    EXPECT_EQ(echo_line(), "(File not found)");
    EXPECT_EQ(buffer_text(), "keep");
    EXPECT_EQ(current_buffer->flags & BUF_CHANGED, 0);

    ASSERT_EQ(mkdir(dir.host_path("sub").c_str(), 0755), 0);
    const int beeps = beep_count();
    file_command("C-x i", dir.path("sub"));
    EXPECT_EQ(echo_line(), "File read error");
    EXPECT_EQ(buffer_text(), "keep");
    EXPECT_EQ(dot_offset(), 2);
    EXPECT_GT(beep_count(), beeps);
    EXPECT_EQ(current_buffer->flags & (BUF_READONLY | BUF_CHANGED), 0);

    // The buffer's own file changed on disk: the insert asks first.
    write_host_file(dir.host_path("own.txt"), "own");
    visit_file(dir.path("own.txt"));
    touch_later(dir.host_path("own.txt"));
    queue_file_command("C-x i", dir.path("absent.txt"));
    type_reply("no");
    run_until_idle();
    EXPECT_EQ(buffer_text(), "own");
    EXPECT_FALSE(keys_ran_out());
    EXPECT_GT(beep_count(), beeps + 1);

    write_host_file(dir.host_path("text.txt"), "more");
    current_buffer->flags |= BUF_READONLY;
    type_keys("C-x i");  // refused before the prompt
    run_until_idle();
    EXPECT_FALSE(keys_ran_out());
    EXPECT_EQ(buffer_text(), "own");
}

TEST_F(VisitTest, UnreadableFileIsNotANewFileAndCannotBeSavedOver) {
    ASSERT_EQ(mkdir(dir.host_path("dir.txt").c_str(), 0755), 0);
    visit_file(dir.path("dir.txt"));
    EXPECT_EQ(echo_line(), "File read error");
    EXPECT_EQ(buffer_text(), "");
    EXPECT_TRUE(current_buffer->flags & BUF_READONLY);

    visit_file(dir.path("new.txt"));
    EXPECT_EQ(echo_line(), "(New file)");
    EXPECT_STREQ(current_buffer->name, "new.txt");
    EXPECT_EQ(current_buffer->flags & BUF_READONLY, 0);
}

// Inserting into a buffer whose own file changed on disk asks first; no
// leaves the text alone and fails, yes inserts.
TEST_F(VisitTest, InsertFileIntoABufferChangedOnDiskAsks) {
    write_host_file(dir.host_path("a.txt"), "aaa\r\n");
    write_host_file(dir.host_path("b.txt"), "bbb");
    visit_file(dir.path("a.txt"));
    touch_later(dir.host_path("a.txt"));
    const int beeps = beep_count();
    queue_file_command("C-x i", dir.path("b.txt"));
    type_keys("n o RET");
    EXPECT_EQ(echo_line(), dir.path("a.txt") + " changed on disk; continue insert? (yes or no)");
    EXPECT_EQ(buffer_text(), "aaa\n");
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_EQ(current_buffer->flags & BUF_CHANGED, 0);

    queue_file_command("C-x i", dir.path("b.txt"));
    type_keys("y e s RET");
    EXPECT_EQ(buffer_text(), "bbbaaa\n");
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);
}

// insert-buffer changes the current buffer, so the current buffer's file is
// the one checked; the source buffer here has none.
TEST_F(VisitTest, InsertBufferChecksTheBufferItChanges) {
    write_host_file(dir.host_path("a.txt"), "aaa\r\n");
    visit_file(dir.path("a.txt"));
    make_buffer("src", "src");
    type_command("toggle-check-file-timestamp");
    touch_later(dir.host_path("a.txt"));
    type_command("insert-buffer");
    type_text("src");
    type_keys("RET n o RET");
    EXPECT_EQ(echo_line(), "File changed on disk! Edit this file? (yes or no) no");
    EXPECT_EQ(buffer_text(), "aaa\n");

    type_command("insert-buffer");
    type_text("src");
    type_keys("RET y e s RET");
    EXPECT_EQ(buffer_text(), "srcaaa\n");
}

TEST_F(VisitTest, BufferNamesFromFiles) {
    ASSERT_EQ(mkdir(dir.host_path("a").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.host_path("b").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.host_path("c").c_str(), 0755), 0);
    const std::string long_name = "abcdefghijklmnopqrstuvwxyz.txt";  // 30 characters
    const struct {
        std::string path;
        const char* buffer;
    } cases[] = {
        {"a\\readme.txt", "readme.txt"},
        {"b\\readme.txt", "readme.txt<2>"},
        {"c\\readme.txt", "readme.txt<3>"},
        {"a\\" + long_name, "abcdefghijklmnopqrstuvw"},
    };
    for (const auto& c : cases) {
        visit_file(dir.path(c.path));
        EXPECT_STREQ(current_buffer->name, c.buffer) << c.path;
    }
    // The same file again is the same buffer.
    visit_file(dir.path("b\\readme.txt"));
    EXPECT_STREQ(current_buffer->name, "readme.txt<2>");
    char out[32];
    buffer_name_from_path("noslash", out, sizeof out);
    EXPECT_STREQ(out, "noslash");
}

TEST_F(VisitTest, VisitingAgainSwitchesUnlessTheFileChanged) {
    write_host_file(dir.host_path("a.txt"), "first\r\n");
    write_host_file(dir.host_path("b.txt"), "other");
    visit_file(dir.path("a.txt"));
    type_text("X");
    visit_file(dir.path("b.txt"));
    visit_file(dir.path("a.txt"));
    EXPECT_FALSE(keys_ran_out());
    EXPECT_EQ(buffer_text(), "Xfirst\n");

    // Changed on disk: the question comes; yes, and then yes to dropping the
    // unsaved edit, reads the new text.
    write_host_file(dir.host_path("a.txt"), "second");
    touch_later(dir.host_path("a.txt"));
    visit_file(dir.path("a.txt"));
    EXPECT_EQ(echo_when_keys_ran_out(), "File changed on disk; reread? (yes or no)");
    queue_file_command("C-x C-f", dir.path("a.txt"));
    type_reply("yes");
    type_reply("yes");
    EXPECT_EQ(buffer_text(), "second");
    EXPECT_EQ(current_buffer->flags & BUF_CHANGED, 0);

    // Keeping the unsaved edit keeps the old time too: the newer file on
    // disk is still noticed.
    type_text("Y");
    write_host_file(dir.host_path("a.txt"), "third");
    touch_later(dir.host_path("a.txt"));
    queue_file_command("C-x C-f", dir.path("a.txt"));
    type_reply("yes");
    type_reply("no");
    EXPECT_EQ(buffer_text(), "Ysecond");
    EXPECT_TRUE(file_changed_on_disk(current_buffer));
}

TEST_F(VisitTest, FilePromptOffersTheCurrentDirectory) {
    ASSERT_EQ(chdir(dir.host.c_str()), 0);
    cwd_init();
    type_keys("C-x C-f");
    run_until_idle();
    EXPECT_TRUE(keys_ran_out());
    EXPECT_EQ(echo_when_keys_ran_out(), "Find file: " + dir.editor + "\\");
}

TEST_F(VisitTest, CModeByExtensionOnlySwitchesOn) {
    const MapName* c_mode = &map_names[MAP_C];
    const struct {
        const char* file;
        bool c;
    } cases[] = {{"x.cpp", true}, {"x.hpp", true},  {"x.cc", true}, {"x.h", true},
                 {"x.c", true},   {"x.cxx", false}, {"x", false}};
    for (const auto& c : cases) {
        write_host_file(dir.host_path(c.file), "int x;\r\n");
        visit_file(dir.path(c.file));
        EXPECT_EQ(has_mode(current_buffer, c_mode), c.c) << c.file;
        EXPECT_EQ((current_buffer->flags & BUF_AUTO_CMODE) != 0, c.c) << c.file;
    }
    // Reading the same C file again leaves one C mode on.
    named_file_command("view-file", dir.path("x.c"));
    EXPECT_TRUE(has_mode(current_buffer, c_mode));
    EXPECT_EQ(current_buffer->mode_count, 1);

    // A buffer that starts with C mode among its modes keeps it.
    Buffer* bp = find_buffer("plain", true);
    bp->modes[1] = c_mode;
    bp->mode_count = 1;
    cmode_by_extension(bp, "c:\\y.c");
    EXPECT_TRUE(has_mode(bp, c_mode));
    EXPECT_EQ(bp->mode_count, 1);
}

TEST_F(VisitTest, ViewFileIsReadOnlyAndRereadKeepsTheLine) {
    write_host_file(dir.host_path("v.txt"), "1\r\n2\r\n3\r\n4\r\n");
    named_file_command("view-file", dir.path("v.txt"));
    EXPECT_TRUE(current_buffer->flags & BUF_READONLY);
    const int beeps = beep_count();
    type_text("z");
    EXPECT_EQ(buffer_text(), "1\n2\n3\n4\n");
    EXPECT_GT(beep_count(), beeps);

    visit_file(dir.path("v.txt"));
    current_buffer->flags &= uint16_t(~BUF_READONLY);
    type_keys("C-n C-n");
    write_host_file(dir.host_path("v.txt"), "one\r\ntwo\r\nthree\r\nfour\r\n");
    touch_later(dir.host_path("v.txt"));
    named_file_command("reread-file", dir.path("v.txt"));
    EXPECT_EQ(buffer_text(), "one\ntwo\nthree\nfour\n");
    EXPECT_EQ(dot_line_number(), 3);
    EXPECT_EQ(current_buffer->flags & (BUF_CHANGED | BUF_READONLY), 0);
    EXPECT_STREQ(current_buffer->file_name, dir.path("v.txt").c_str());

    // A changed buffer asks first; no keeps the edit.
    type_text("E");
    named_file_command("reread-file", dir.path("v.txt"));
    EXPECT_EQ(echo_when_keys_ran_out(), "Buffer modified, re-read? (yes or no)");
    EXPECT_EQ(buffer_text(), "one\ntwo\nEthree\nfour\n");
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);
}

TEST_F(VisitTest, OtherWindowVisitAndProgramReplies) {
    write_host_file(dir.host_path("o.txt"), "other\r\n");
    file_command("C-x 4 C-f", dir.path("o.txt"));
    EXPECT_EQ(window_count(), 2);
    EXPECT_STREQ(current_buffer->name, "o.txt");
    EXPECT_EQ(current_window->buffer, current_buffer);
    EXPECT_NE(window_list->buffer, current_buffer);

    // %-efile of a changed user file on disk asks like the user's own visit.
    type_text("U");
    write_host_file(dir.host_path("o.txt"), "new\r\n");
    touch_later(dir.host_path("o.txt"));
    type_command("%-efile");
    type_reply(dir.path("o.txt"));
    EXPECT_EQ(echo_when_keys_ran_out(), "File changed on disk; reread? (yes or no)");
    EXPECT_EQ(buffer_text(), "Uother\n");

    // The program's own shell log is read again without a question.
    write_host_file(dir.host_path("td$shl.log"), "run 1\r\n");
    type_command("%-efile");
    type_reply(dir.path("td$shl.log"));
    type_text("edit");
    run_until_idle();
    write_host_file(dir.host_path("td$shl.log"), "run 2\r\n");
    touch_later(dir.host_path("td$shl.log"));
    type_command("%-efile");
    type_reply(dir.path("td$shl.log"));
    EXPECT_STREQ(current_buffer->name, "td$shl.log");
    EXPECT_EQ(buffer_text(), "run 2\n");
    EXPECT_EQ(current_buffer->flags & BUF_CHANGED, 0);
}

}  // namespace

namespace {

// A typed name longer than a file prompt's 255 characters is refused, never
// cut: the cut name is another file, which would be visited or written.
TEST_F(VisitTest, OverlongTypedNamesAreRefusedNotCut) {
    const std::string name = dir.path(repeat('n', 300 - dir.editor.size() - 5) + ".txt");
    ASSERT_EQ(name.size(), 300u);
    const struct {
        const char* keys;
        bool named;  // a command name for ESC x, else keys
    } cases[] = {
        {"C-x C-f", false},    {"C-x 4 C-f", false},
        {"C-x i", false},      {"C-x C-w", false},
        {"C-x d", false},      {"view-file", true},
        {"reread-file", true}, {"revert-to-incremental", true},
        {"load-file", true},
    };
    type_text("keep me");
    run_until_idle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const int before = beep_count();
        prompt_preset_enabled = false;
        if (c.named)
            type_command(c.keys);
        else
            type_keys(c.keys);
        type_reply(name);
        run_until_idle();
        EXPECT_EQ(echo_line(), "File name too long");
        EXPECT_EQ(beep_count(), before + 1);
        EXPECT_EQ(entries(dir.host), "");
        EXPECT_STREQ(current_buffer->file_name, "");
    }
    EXPECT_STREQ(current_buffer->name, "*scratch*");
    EXPECT_EQ(buffer_text(), "keep me");
}

}  // namespace

TEST_F(VisitTest, ReadLinesArePackedAndMoveToRoomyRecordsWhenEdited) {
    const std::string long_line = repeat('L', 3000);
    write_host_file(dir.host_path("packed.txt"),
                    "\r\nq\r\nabcde\r\n" + repeat('m', 63) + "\r\n" + long_line + "\r\nend");
    visit_file(dir.path("packed.txt"));
    // The first line read is joined onto the line that held dot; the rest stay as read.
    const Line* second = first_line(current_buffer)->next;
    for (const Line* lp = second; lp != current_buffer->header; lp = lp->next) {
        EXPECT_FALSE(line_is_wide(lp)) << lp->used;
        EXPECT_EQ(lp->size, lp->used);  // exactly the length read
    }
    // A character typed into the line of five moves it to a record with room.
    type_keys("C-n C-n C-f C-f X");
    run_until_idle();
    Line* edited = current_window->dot_line;
    EXPECT_TRUE(line_is_wide(edited));
    EXPECT_EQ(edited->size, 16);
    EXPECT_EQ(edited->prev->next, edited);
    EXPECT_EQ(edited->next->prev, edited);
    // Deleting from a packed line and joining, splitting and typing in the long one.
    type_keys("C-n C-d C-d C-e C-d C-f RET Y C-x C-s");
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("packed.txt"));
    EXPECT_EQ(read_host_file(dir.host_path("packed.txt")), "\r\nq\r\nabXcde\r\n" + repeat('m', 61) +
                                                               long_line.substr(0, 1) + "\r\nY" +
                                                               long_line.substr(1) + "\r\nend");
    char why[128];
    EXPECT_TRUE(sanity_check(why, sizeof why)) << why;
}
