// Incremental logs: each changed buffer's copy beside its file, the list
// file in the home directory that follows saves, the recovery list shown at
// the next start, and recovery of a file's text from its log.
#include "core/files/inc_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

namespace {

std::string editor_form(const std::string& host) {
    std::string out = "c:" + host;
    for (char& c : out) {
        if (c == '/') c = '\\';
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    }
    return out;
}

void write_host_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_host_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool host_file_exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

void type_reply(const std::string& text) {
    for (char c : text) {
        if (c == ' ') type_keys("C-q");
        type_text(std::string(1, c));
    }
    type_keys("RET");
}

void visit(const std::string& path) {
    prompt_preset_enabled = false;
    type_keys("C-x C-f");
    type_reply(path);
    run_until_idle();
}

int window_count() {
    int n = 0;
    for (const Window* wp = window_list; wp; wp = wp->next) ++n;
    return n;
}

// Files live in a fresh directory; the home directory, where the list file
// goes, is a folder of it.
class IncLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/morvax-log-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        ASSERT_EQ(mkdir((root + "/home").c_str(), 0755), 0);
        setenv("HOME", (root + "/home").c_str(), 1);
        start_editor();
    }
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }
    std::string host(const std::string& file) const { return root + "/" + file; }
    std::string name(const std::string& file) const { return editor_form(root) + "\\" + file; }
    std::string list_file() const { return root + "/home/morvax.inc"; }
    std::string root;
};

TEST(LogName, TakenFromTheFileNameComponent) {
    const struct {
        const char* file;
        const char* log;
    } cases[] = {
        {"c:\\src\\main.c", "c:\\src\\main.%%c"},
        {"c:\\src\\readme", "c:\\src\\readme.%%#"},
        {"c:\\my.dir\\file.txt", "c:\\my.dir\\file.%%t"},
        {"c:\\my.dir\\readme", "c:\\my.dir\\readme.%%#"},
        {"c:\\src\\tar.gz.old", "c:\\src\\tar.%%g"},
        {"c:\\src\\dot.", "c:\\src\\dot.%%#"},
        {"c:\\src\\x.%%%", ""},  // the log would be the file itself
        {"", ""},
    };
    for (const auto& c : cases) {
        Buffer b{};
        std::snprintf(b.file_name, sizeof b.file_name, "%s", c.file);
        make_log_name(&b);
        EXPECT_STREQ(b.log_name, c.log) << c.file;
    }
}

TEST_F(IncLogTest, LogsAndTheListFollowSaves) {
    write_host_file(host("a.txt"), "a1\r\n");
    write_host_file(host("b.c"), "b1");
    visit(name("a.txt"));
    type_text("A");
    visit(name("b.c"));
    type_text("B");
    run_until_idle();
    write_incremental_logs();
    EXPECT_EQ(read_host_file(host("a.%%t")), "Aa1\r\n");
    EXPECT_EQ(read_host_file(host("b.%%c")), "Bb1");
    // Newest buffer first; each line " name " and CR LF.
    EXPECT_EQ(read_host_file(list_file()), " " + name("b.c") + " \r\n " + name("a.txt") + " \r\n");
    EXPECT_TRUE(first_line(current_buffer)->flags & LINE_TOUCHED);
    EXPECT_EQ(current_buffer->flags & BUF_LOG_PENDING, 0);
    EXPECT_TRUE(current_buffer->flags & BUF_LOGGED);

    type_keys("C-x C-s");
    run_until_idle();
    EXPECT_FALSE(host_file_exists(host("b.%%c")));
    EXPECT_EQ(read_host_file(list_file()), " " + name("a.txt") + " \r\n");

    visit(name("a.txt"));
    type_keys("C-x C-s");
    run_until_idle();
    EXPECT_FALSE(host_file_exists(host("a.%%t")));
    EXPECT_FALSE(host_file_exists(list_file()));
}

TEST_F(IncLogTest, NeverWritesOverAFileItDidNotMake) {
    write_host_file(host("notes.txt"), "text\r\n");
    write_host_file(host("notes.%%t"), "precious");
    visit(name("notes.txt"));
    type_text("x");
    run_until_idle();
    write_incremental_logs();
    EXPECT_EQ(echo_line(), "Unable to write " + name("notes.%%t"));
    EXPECT_EQ(read_host_file(host("notes.%%t")), "precious");
    EXPECT_FALSE(host_file_exists(list_file()));
    cleanup_logs();
    EXPECT_EQ(echo_line(), "Cleaning up log(s)...");
    EXPECT_EQ(read_host_file(host("notes.%%t")), "precious");

    // A log that the list file names is this program's own: it is replaced.
    write_host_file(list_file(), " " + name("notes.txt") + " \r\n");
    type_text("y");
    run_until_idle();
    write_incremental_logs();
    EXPECT_EQ(read_host_file(host("notes.%%t")), "xytext\r\n");
    cleanup_logs();
    EXPECT_FALSE(host_file_exists(host("notes.%%t")));
    EXPECT_FALSE(host_file_exists(list_file()));
}

TEST_F(IncLogTest, NextStartShowsTheUnsavedListAndRecoversAPathWithBlanks) {
    ASSERT_EQ(mkdir(host("my dir").c_str(), 0755), 0);
    write_host_file(host("my dir/notes.txt"), "old\r\nsecond\r\n");
    const std::string path = name("my dir\\notes.txt");
    visit(path);
    type_text("new ");
    run_until_idle();
    write_incremental_logs();
    ASSERT_TRUE(host_file_exists(host("my dir/notes.%%t")));

    start_editor();  // as after a crash: logs and list are still there
    ASSERT_EQ(window_count(), 2);
    EXPECT_STREQ(window_list->buffer->name, "*scratch*");
    EXPECT_STREQ(current_buffer->name, "*Unsaved*");
    EXPECT_EQ(current_window->buffer, current_buffer);
    EXPECT_STREQ(current_buffer->file_name, "");
    EXPECT_EQ(current_buffer->flags & (BUF_READONLY | BUF_RECOVERY_LIST),
              BUF_READONLY | BUF_RECOVERY_LIST);
    EXPECT_EQ(current_buffer->modes[0], &map_names[MAP_DIRED]);
    EXPECT_EQ(current_buffer->mode_count, 0);
    EXPECT_EQ(buffer_text(), " " + path + " \n");

    // Dired's find on the line visits the file and takes the log's text.
    type_keys("e");
    run_until_idle();
    EXPECT_STREQ(current_buffer->name, "notes.txt");
    EXPECT_STREQ(current_buffer->file_name, path.c_str());
    EXPECT_EQ(buffer_text(), "new old\nsecond\n");
    EXPECT_EQ(current_buffer->flags & (BUF_CHANGED | BUF_LOG_PENDING),
              BUF_CHANGED | BUF_LOG_PENDING);
    EXPECT_EQ(current_buffer->flags & BUF_READONLY, 0);

    // Saving puts the text in the file and ends the log.
    type_keys("C-x C-s");
    run_until_idle();
    EXPECT_EQ(read_host_file(host("my dir/notes.txt")), "new old\r\nsecond\r\n");
    EXPECT_FALSE(host_file_exists(host("my dir/notes.%%t")));
}

TEST_F(IncLogTest, ReadingAFileWithALogSaysSoAndRevertLoadsIt) {
    write_host_file(host("r.txt"), "one\r\ntwo\r\nthree");
    write_host_file(host("r.%%t"), "ONE\r\nTWO\r\nTHREE");
    visit(name("r.txt"));
    EXPECT_EQ(echo_line(), "Incremental save file found; consider revert-to...");
    EXPECT_STREQ(current_buffer->log_name, "");

    prompt_preset_enabled = false;
    type_command("reread-file");
    type_reply(name("r.txt"));
    EXPECT_EQ(echo_line(), "(Read 2 lines)");

    type_keys("C-n");
    prompt_preset_enabled = false;
    type_command("revert-to-incremental");
    type_reply(name("r.txt"));
    EXPECT_EQ(buffer_text(), "ONE\nTWO\nTHREE");
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_STREQ(current_buffer->file_name, name("r.txt").c_str());
    EXPECT_STREQ(current_buffer->log_name, name("r.%%t").c_str());
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);

    prompt_preset_enabled = false;
    type_command("revert-to-incremental");
    type_reply(name("none.txt"));
    EXPECT_EQ(echo_line(), "Can not find/open incremental file");
}

TEST_F(IncLogTest, CleanStartWithoutAList) {
    EXPECT_EQ(window_count(), 1);
    EXPECT_STREQ(current_buffer->name, "*scratch*");
}

}  // namespace
