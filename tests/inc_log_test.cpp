// Incremental logs: each changed buffer's copy beside its file, the list
// file in the home directory that follows saves, the recovery list shown at
// the next start, and recovery of a file's text from its log.
#include "core/files/inc_log.h"
#include "core/files/log_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

// Files live in a fresh directory; the home directory, where the list file
// goes, is a folder of it.
class IncLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mkdir(dir.host_path("home").c_str(), 0755), 0);
        setenv("HOME", dir.host_path("home").c_str(), 1);
        start_editor();
    }
    std::string list_file() const { return dir.host_path("home/morvax.inc"); }
    // The list's lines " name ", without those naming the run that holds each.
    std::string listed() const { return log_list_entries(read_host_file(list_file())); }
    TempDir dir{"log"};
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
        char log[FILE_NAME_SIZE];
        log_name_by_rule(c.file, log, sizeof log);
        EXPECT_STREQ(log, c.log) << c.file;
    }
}

// The name of its own a file gets when the rule's name is taken: never the
// rule's name of any file, never another file's own name.
TEST(LogName, OwnNamesCannotCollide) {
    const struct {
        const char* file;
        const char* own;
    } cases[] = {
        {"c:\\src\\notes.txt", "c:\\src\\notes.txt.%%"},
        {"c:\\src\\notes.tex", "c:\\src\\notes.tex.%%"},
        {"c:\\src\\main.c", "c:\\src\\main.c.%%"},
        {"c:\\src\\readme", "c:\\src\\readme.%%"},
        {"c:\\src\\x.%%%", "c:\\src\\x.%%%.%%"},
        {"", ""},
    };
    for (const auto& c : cases) {
        char own[FILE_NAME_SIZE];
        own_log_name(c.file, own, sizeof own);
        EXPECT_STREQ(own, c.own) << c.file;
        for (const auto& other : cases) {
            char rule[FILE_NAME_SIZE];
            log_name_by_rule(other.file, rule, sizeof rule);
            if (own[0]) {
                EXPECT_STRNE(own, rule) << c.file << " " << other.file;
            }
        }
    }
    // No room for the three characters: no own name rather than a cut one.
    const std::string longest = "c:\\" + std::string(250, 'n') + ".t";
    char own[FILE_NAME_SIZE];
    own_log_name(longest.c_str(), own, sizeof own);
    EXPECT_STREQ(own, "");
}

TEST_F(IncLogTest, LogsAndTheListFollowSaves) {
    write_host_file(dir.host_path("a.txt"), "a1\r\n");
    write_host_file(dir.host_path("b.c"), "b1");
    visit_file(dir.path("a.txt"));
    type_text("A");
    visit_file(dir.path("b.c"));
    type_text("B");
    run_until_idle();
    write_incremental_logs();
    EXPECT_EQ(read_host_file(dir.host_path("a.%%t")), "Aa1\r\n");
    EXPECT_EQ(read_host_file(dir.host_path("b.%%c")), "Bb1");
    // Newest buffer first; each line " name " and CR LF.
    EXPECT_EQ(listed(), " " + dir.path("b.c") + " \r\n " + dir.path("a.txt") + " \r\n");
    EXPECT_TRUE(first_line(current_buffer)->flags & LINE_TOUCHED);
    EXPECT_EQ(current_buffer->flags & BUF_LOG_PENDING, 0);
    EXPECT_TRUE(current_buffer->flags & BUF_LOGGED);

    type_keys("C-x C-s");
    run_until_idle();
    EXPECT_FALSE(host_file_exists(dir.host_path("b.%%c")));
    EXPECT_EQ(listed(), " " + dir.path("a.txt") + " \r\n");

    visit_file(dir.path("a.txt"));
    type_keys("C-x C-s");
    run_until_idle();
    EXPECT_FALSE(host_file_exists(dir.host_path("a.%%t")));
    EXPECT_FALSE(host_file_exists(list_file()));
}

TEST_F(IncLogTest, NeverWritesOverAFileItDidNotMake) {
    write_host_file(dir.host_path("notes.txt"), "text\r\n");
    write_host_file(dir.host_path("notes.%%t"), "precious");
    write_host_file(dir.host_path("notes.txt.%%"), "precious too");
    visit_file(dir.path("notes.txt"));
    type_text("x");
    run_until_idle();
    write_incremental_logs();
    EXPECT_EQ(echo_line(), "Unable to write " + dir.path("notes.%%t"));
    EXPECT_EQ(read_host_file(dir.host_path("notes.%%t")), "precious");
    EXPECT_EQ(read_host_file(dir.host_path("notes.txt.%%")), "precious too");
    EXPECT_FALSE(host_file_exists(list_file()));
    cleanup_logs();
    EXPECT_EQ(echo_line(), "Cleaning up log(s)...");
    EXPECT_EQ(read_host_file(dir.host_path("notes.%%t")), "precious");
    EXPECT_EQ(read_host_file(dir.host_path("notes.txt.%%")), "precious too");

    // With the rule's name taken, the log goes under the file's own name.
    ASSERT_EQ(unlink(dir.host_path("notes.txt.%%").c_str()), 0);
    type_text("w");
    run_until_idle();
    write_incremental_logs();
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("notes.txt.%%"));
    EXPECT_EQ(read_host_file(dir.host_path("notes.txt.%%")), "xwtext\r\n");
    EXPECT_EQ(read_host_file(dir.host_path("notes.%%t")), "precious");
    cleanup_logs();
    EXPECT_FALSE(host_file_exists(dir.host_path("notes.txt.%%")));
    EXPECT_FALSE(host_file_exists(list_file()));

    // A log that the list file names is this program's own: it is replaced.
    write_host_file(list_file(), " " + dir.path("notes.txt") + " \r\n");
    type_text("y");
    run_until_idle();
    write_incremental_logs();
    EXPECT_EQ(read_host_file(dir.host_path("notes.%%t")), "xwytext\r\n");
    cleanup_logs();
    EXPECT_FALSE(host_file_exists(dir.host_path("notes.%%t")));
    EXPECT_FALSE(host_file_exists(list_file()));
}

// A listing made writable and changed has no file of its own to recover:
// its log would land beside the directory, or be named after a pattern.
TEST_F(IncLogTest, DirectoryListingsGetNoLog) {
    ASSERT_EQ(mkdir(dir.host_path("src").c_str(), 0755), 0);
    write_host_file(dir.host_path("src/a.txt"), "a");
    for (const std::string listing : {"src", "src\\*.txt"}) {
        SCOPED_TRACE(listing);
        file_command("C-x d", dir.path(listing));
        type_command("toggle-read-only");
        type_keys("ESC c");
        run_until_idle();
        ASSERT_TRUE(current_buffer->flags & BUF_LOG_PENDING);
        write_incremental_logs();
        EXPECT_STREQ(current_buffer->log_name, "");
        EXPECT_FALSE(host_file_exists(dir.host_path("src.%%#")));
        EXPECT_FALSE(host_file_exists(dir.host_path("src/*.%%t")));
        EXPECT_FALSE(host_file_exists(list_file()));
    }
}

TEST_F(IncLogTest, NextStartShowsTheUnsavedListAndRecoversAPathWithBlanks) {
    ASSERT_EQ(mkdir(dir.host_path("my dir").c_str(), 0755), 0);
    write_host_file(dir.host_path("my dir/notes.txt"), "old\r\nsecond\r\n");
    const std::string path = dir.path("my dir\\notes.txt");
    visit_file(path);
    type_text("new ");
    run_until_idle();
    write_incremental_logs();
    ASSERT_TRUE(host_file_exists(dir.host_path("my dir/notes.%%t")));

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
    EXPECT_EQ(read_host_file(dir.host_path("my dir/notes.txt")), "new old\r\nsecond\r\n");
    EXPECT_FALSE(host_file_exists(dir.host_path("my dir/notes.%%t")));
}

// notes.txt and notes.tex share the rule's log name: one gets a log of its
// own, and after a crash each file gets back its own text, from the
// list, from a visit's notice and from revert-to-incremental.
TEST_F(IncLogTest, FilesSharingTheRulesNameEachKeepTheirOwnLog) {
    write_host_file(dir.host_path("notes.txt"), "txt\r\n");
    write_host_file(dir.host_path("notes.tex"), "tex\r\n");
    visit_file(dir.path("notes.txt"));
    type_text("T ");
    visit_file(dir.path("notes.tex"));
    type_text("X ");
    run_until_idle();
    write_incremental_logs();
    // The newest buffer comes first and takes the rule's name.
    EXPECT_EQ(read_host_file(dir.host_path("notes.%%t")), "X tex\r\n");
    EXPECT_EQ(read_host_file(dir.host_path("notes.txt.%%")), "T txt\r\n");
    EXPECT_EQ(listed(), " " + dir.path("notes.tex") + " \r\n " + dir.path("notes.txt") + " \r\n");

    start_editor();  // as after a crash
    ASSERT_STREQ(current_buffer->name, "*Unsaved*");
    type_keys("e");  // the first line: notes.tex
    run_until_idle();
    EXPECT_STREQ(current_buffer->file_name, dir.path("notes.tex").c_str());
    EXPECT_EQ(buffer_text(), "X tex\n");

    visit_file(dir.path("notes.txt"));
    EXPECT_EQ(echo_line(), "Incremental save file found; consider revert-to...");
    named_file_command("revert-to-incremental", dir.path("notes.txt"));
    EXPECT_EQ(buffer_text(), "T txt\n");
    EXPECT_EQ(echo_line(), "(Read 1 line)");

    // Saved, each log goes with its own file and the other stays.
    type_keys("C-x C-s");
    run_until_idle();
    EXPECT_FALSE(host_file_exists(dir.host_path("notes.txt.%%")));
    EXPECT_EQ(read_host_file(dir.host_path("notes.%%t")), "X tex\r\n");
    EXPECT_EQ(listed(), " " + dir.path("notes.tex") + " \r\n");
}

// A start that only looks at the list and exits deletes nothing of it:
// the next start offers the same files; a save or a revert deals with one.
TEST_F(IncLogTest, TheListStaysUntilEachFileIsDealtWith) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        write_host_file(dir.host_path(name), "old\r\n");
        visit_file(dir.path(name));
        type_text("new ");
    }
    run_until_idle();
    write_incremental_logs();
    const std::string all = listed();

    start_editor();
    ASSERT_STREQ(current_buffer->name, "*Unsaved*");
    type_keys("C-x C-c");
    run_until_idle();
    EXPECT_EQ(listed(), all);
    EXPECT_TRUE(host_file_exists(dir.host_path("a.%%t")));

    start_editor();
    ASSERT_STREQ(current_buffer->name, "*Unsaved*");
    EXPECT_EQ(buffer_text(), " " + dir.path("c.txt") + " \n " + dir.path("b.txt") + " \n " +
                                 dir.path("a.txt") + " \n");
    visit_file(dir.path("a.txt"));  // saved without a look at its log
    type_text("x");
    type_keys("C-x C-s");
    run_until_idle();
    EXPECT_FALSE(host_file_exists(dir.host_path("a.%%t")));
    EXPECT_EQ(listed(), " " + dir.path("c.txt") + " \r\n " + dir.path("b.txt") + " \r\n");
    type_keys("C-x C-c");
    run_until_idle();
    EXPECT_EQ(listed(), " " + dir.path("c.txt") + " \r\n " + dir.path("b.txt") + " \r\n");

    start_editor();
    ASSERT_STREQ(current_buffer->name, "*Unsaved*");
    visit_file(dir.path("b.txt"));
    named_file_command("revert-to-incremental", dir.path("b.txt"));
    visit_file(dir.path("c.txt"));  // only visited: still to be dealt with
    type_keys("C-x C-c y e s RET");
    run_until_idle();
    EXPECT_EQ(read_host_file(dir.host_path("a.txt")), "xold\r\n");
    EXPECT_FALSE(host_file_exists(dir.host_path("b.%%t")));
    EXPECT_EQ(read_host_file(dir.host_path("c.%%t")), "new old\r\n");
    EXPECT_EQ(listed(), " " + dir.path("c.txt") + " \r\n");

    // The user removed the last log: the list goes at the next start.
    ASSERT_EQ(unlink(dir.host_path("c.%%t").c_str()), 0);
    start_editor();
    EXPECT_STREQ(current_buffer->name, "*scratch*");
    EXPECT_FALSE(host_file_exists(list_file()));
}

TEST_F(IncLogTest, ReadingAFileWithALogSaysSoAndRevertLoadsIt) {
    write_host_file(dir.host_path("r.txt"), "one\r\ntwo\r\nthree");
    write_host_file(dir.host_path("r.%%t"), "ONE\r\nTWO\r\nTHREE");
    visit_file(dir.path("r.txt"));
    EXPECT_EQ(echo_line(), "Incremental save file found; consider revert-to...");
    EXPECT_STREQ(current_buffer->log_name, "");

    named_file_command("reread-file", dir.path("r.txt"));
    EXPECT_EQ(echo_line(), "(Read 2 lines)");

    type_keys("C-n");
    run_until_idle();
    // Reverting marks the buffer changed; the bits it has besides stay.
    current_buffer->flags |= BUF_OVERWRITE | BUF_BACKUP_DUE;
    named_file_command("revert-to-incremental", dir.path("r.txt"));
    EXPECT_EQ(buffer_text(), "ONE\nTWO\nTHREE");
    EXPECT_EQ(current_buffer->flags & (BUF_OVERWRITE | BUF_BACKUP_DUE),
              BUF_OVERWRITE | BUF_BACKUP_DUE);
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_STREQ(current_buffer->file_name, dir.path("r.txt").c_str());
    EXPECT_STREQ(current_buffer->log_name, dir.path("r.%%t").c_str());
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);

    named_file_command("revert-to-incremental", dir.path("none.txt"));
    EXPECT_EQ(echo_line(), "Can not find/open incremental file");
}

// A log that cannot be read leaves the buffer on its own file, read-only so
// that the part read is not saved, and the log is not the buffer's to delete.
TEST_F(IncLogTest, RevertThatFailsKeepsTheBufferOnItsFile) {
    write_host_file(dir.host_path("r.txt"), "one\r\ntwo");
    ASSERT_EQ(mkdir(dir.host_path("r.%%t").c_str(), 0755), 0);
    visit_file(dir.path("r.txt"));
    const int beeps = beep_count();
    named_file_command("revert-to-incremental", dir.path("r.txt"));
    EXPECT_EQ(echo_line(), "File read error");
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_STREQ(current_buffer->file_name, dir.path("r.txt").c_str());
    EXPECT_STREQ(current_buffer->log_name, "");
    EXPECT_TRUE(current_buffer->flags & BUF_READONLY);
    EXPECT_EQ(current_buffer->file_time, host_file_time(dir.host_path("r.txt")));
}

// A home directory so long that the list file's name would not fit: the
// name is never cut, since a cut name is some other file, here one of the
// user's, which the clean-up of the list would delete.
TEST_F(IncLogTest, ListFileNameTooLongIsNeverCut) {
    // dir, a backslash, the home folder and "\morv" make 255 characters.
    const std::string home = dir.host_path(std::string(255 - dir.editor.size() - 1 - 5, 'h'));
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    const std::string cut = home + "/morv";
    write_host_file(cut, "the user's own file");
    setenv("HOME", home.c_str(), 1);
    start_editor();

    char list[256];
    list_file_name(list, sizeof list);
    EXPECT_STREQ(list, "");
    remove_log_list();
    rewrite_log_list();
    cleanup_logs();
    EXPECT_EQ(read_host_file(cut), "the user's own file");
}

TEST_F(IncLogTest, CleanStartWithoutAList) {
    EXPECT_EQ(window_count(), 1);
    EXPECT_STREQ(current_buffer->name, "*scratch*");
}

}  // namespace
