// Two editors on one home directory share its list of incremental logs.
// The other editor is played by the test: it holds its run's mark, as a
// running editor does, and writes its lines into the list; letting the mark
// go is that editor being killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/command/echo.h"
#include "core/files/host.h"
#include "core/files/inc_log.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/mem_term.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* OTHER_RUN = "0123456789ab";

class SharedHome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mkdir(dir.host_path("home").c_str(), 0755), 0);
        setenv("HOME", dir.host_path("home").c_str(), 1);
        for (const char* name : {"a.txt", "b.txt", "notes.txt"})
            write_host_file(dir.host_path(name), "text\r\n");
    }
    void TearDown() override { let_other_go(); }

    std::string list_file() const { return dir.host_path("home/morvax.inc"); }
    std::string other_mark() const {
        return dir.host_path(std::string("home/morvax-") + OTHER_RUN + ".run");
    }
    // The other editor runs: it holds its mark.
    void start_other() {
        other = host_lock(dir.path(std::string("home\\morvax-") + OTHER_RUN + ".run").c_str(), 0);
        ASSERT_GE(other, 0);
    }
    void let_other_go() {
        if (other >= 0) host_unlock(other, false);
        other = -1;
    }
    // The other editor logged `file` in `log` and wrote its line after the
    // list's lines, as its own rewrite would.
    std::string other_logs(const std::string& file, const std::string& log,
                           const std::string& text) {
        write_host_file(dir.host_path(log), text);
        const std::string lines =
            std::string("=") + OTHER_RUN + " " + dir.path(log) + "\r\n " + dir.path(file) + " \r\n";
        write_host_file(list_file(), read_host_file(list_file()) + lines);
        return lines;
    }
    void type_and_log(const std::string& file, const std::string& text) {
        visit_file(dir.path(file));
        type_text(text);
        run_until_idle();
        write_incremental_logs();
    }
    bool lists(const std::string& file) const {
        return read_host_file(list_file()).find(" " + dir.path(file) + " \r\n") !=
               std::string::npos;
    }

    TempDir dir{"home"};
    int other = -1;
};

// A run with a listed log marks its lines with its name and holds its mark
// file; a normal exit takes both away.
TEST_F(SharedHome, ARunMarksItsLinesWhileItLives) {
    start_editor();
    type_and_log("a.txt", "A ");
    const std::string list = read_host_file(list_file());
    ASSERT_EQ(list.substr(0, 1), "=");
    const std::string run = list.substr(1, list.find(' ') - 1);
    EXPECT_EQ(list, "=" + run + " " + dir.path("a.%%t") + "\r\n " + dir.path("a.txt") + " \r\n");
    const std::string mark = dir.host_path("home/morvax-" + run + ".run");
    EXPECT_TRUE(host_file_exists(mark));
    EXPECT_EQ(host_lock(dir.path("home\\morvax-" + run + ".run").c_str(), 0), HOST_BUSY);
    cleanup_logs();
    EXPECT_FALSE(host_file_exists(list_file()));
    EXPECT_FALSE(host_file_exists(mark));
}

// The second editor on a file logs it under the file's own name: the first
// one's log stays whole, and the second's normal exit leaves it and its line.
TEST_F(SharedHome, TwoEditorsOnOneFileKeepTheirLogsApart) {
    start_other();
    start_editor();
    const std::string others = other_logs("notes.txt", "notes.%%t", "first's text\r\n");
    type_and_log("notes.txt", "second's ");
    EXPECT_EQ(read_host_file(dir.host_path("notes.%%t")), "first's text\r\n");
    EXPECT_EQ(read_host_file(dir.host_path("notes.txt.%%")), "second's text\r\n");
    EXPECT_STREQ(current_buffer->log_name, dir.path("notes.txt.%%").c_str());

    cleanup_logs();
    EXPECT_FALSE(host_file_exists(dir.host_path("notes.txt.%%")));
    EXPECT_EQ(read_host_file(dir.host_path("notes.%%t")), "first's text\r\n");
    EXPECT_EQ(read_host_file(list_file()), others);

    // The first editor is killed: the next start offers its log.
    let_other_go();
    start_editor();
    ASSERT_STREQ(current_buffer->name, "*Unsaved*");
    EXPECT_EQ(buffer_text(), " " + dir.path("notes.txt") + " \n");
    type_keys("e");
    run_until_idle();
    EXPECT_EQ(buffer_text(), "first's text\n");
    EXPECT_FALSE(host_file_exists(other_mark()));
}

// Lines the other editor added after this one started stay through this
// one's rewrites; both killed, the next start offers both files.
TEST_F(SharedHome, BothEditorsKilledBothFilesOffered) {
    start_editor();
    type_and_log("a.txt", "A ");
    start_other();
    other_logs("b.txt", "b.%%t", "B text\r\n");
    type_text("more ");
    run_until_idle();
    write_incremental_logs();
    EXPECT_TRUE(lists("a.txt"));
    EXPECT_TRUE(lists("b.txt"));

    let_other_go();
    start_editor();  // as after both were killed
    ASSERT_STREQ(current_buffer->name, "*Unsaved*");
    EXPECT_EQ(buffer_text(), " " + dir.path("a.txt") + " \n " + dir.path("b.txt") + " \n");
}

// A normal exit takes only its own lines: the other editor's stay, and are
// offered once that editor has been killed.
TEST_F(SharedHome, ANormalExitLeavesTheOtherEditorsLines) {
    start_editor();
    type_and_log("a.txt", "A ");
    start_other();
    const std::string others = other_logs("b.txt", "b.%%t", "B text\r\n");
    cleanup_logs();
    EXPECT_FALSE(host_file_exists(dir.host_path("a.%%t")));
    EXPECT_EQ(read_host_file(list_file()), others);
    EXPECT_EQ(read_host_file(dir.host_path("b.%%t")), "B text\r\n");

    // A start while the other still runs has nothing to recover.
    start_editor();
    EXPECT_STREQ(current_buffer->name, "*scratch*");
    EXPECT_EQ(read_host_file(list_file()), others);

    let_other_go();
    start_editor();
    ASSERT_STREQ(current_buffer->name, "*Unsaved*");
    EXPECT_EQ(buffer_text(), " " + dir.path("b.txt") + " \n");
}

// The recovery list shows only what is left to recover: an ended run's
// file, not the file of the editor still running, whose line stays.
TEST_F(SharedHome, TheRecoveryListLeavesOutRunningEditors) {
    write_host_file(dir.host_path("a.%%t"), "A text\r\n");
    write_host_file(list_file(), " " + dir.path("a.txt") + " \r\n");
    start_other();
    const std::string others = other_logs("b.txt", "b.%%t", "B text\r\n");
    start_editor();
    ASSERT_STREQ(current_buffer->name, "*Unsaved*");
    EXPECT_EQ(buffer_text(), " " + dir.path("a.txt") + " \n");
    EXPECT_TRUE(current_buffer->flags & BUF_READONLY);
    EXPECT_EQ(read_host_file(list_file()), " " + dir.path("a.txt") + " \r\n" + others);
    type_keys("e");
    run_until_idle();
    EXPECT_EQ(buffer_text(), "A text\n");
}

// The other editor's log is not this one's to take over: no revert to it,
// no save deleting it, and its line stays.
TEST_F(SharedHome, ARunningEditorsLogIsNotLeftOver) {
    start_other();
    start_editor();
    const std::string others = other_logs("b.txt", "b.%%t", "B text\r\n");
    visit_file(dir.path("b.txt"));
    EXPECT_NE(echo_line(), "Incremental save file found; consider revert-to...");
    named_file_command("revert-to-incremental", dir.path("b.txt"));
    EXPECT_EQ(echo_line(), "Can not find/open incremental file");
    type_text("x");
    type_keys("C-x C-s");
    run_until_idle();
    EXPECT_EQ(read_host_file(dir.host_path("b.%%t")), "B text\r\n");
    EXPECT_EQ(read_host_file(list_file()), others);
}

// A recovery list that cannot be written (the home directory's disk full,
// which shows only when the file is closed) says so, and a later pause
// writes it.
TEST_F(SharedHome, AListThatCannotBeWrittenSaysSoAndIsWrittenLater) {
    const ChildResult result = run_in_child([this] {
        start_editor();
        visit_file(dir.path("a.txt"));
        type_text("A ");
        run_until_idle();
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit small{40, limit.rlim_max};  // room for the log, not the list
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return std::string("no limit");
        write_incremental_logs();
        std::string report = echo_line() + "|" + read_host_file(dir.host_path("a.%%t")) + "|" +
                             (host_file_exists(list_file()) ? "listed" : "no list");
        setrlimit(RLIMIT_FSIZE, &limit);
        mem_term::keyboard_type(KeyCode('x'), true);  // a pause, then a key
        run_until_idle();
        report += std::string("|") + (lists("a.txt") ? "listed" : "no list");
        return report;
    });
    char list[256];
    std::snprintf(list, sizeof list, "%s", dir.path("home\\morvax.inc").c_str());
    EXPECT_EQ(result.output,
              "Can't write the recovery list " + std::string(list) + "|A text\r\n|no list|listed");
}

}  // namespace
