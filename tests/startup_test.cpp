// Start-up: the startup file, the files named on the command line, the
// recovery list, and what the two ways out leave behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/editor/main_loop.h"
#include "core/files/inc_log.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

// HOME set to the directory for the life of the record.
struct HomeAt {
    std::string kept;
    explicit HomeAt(const std::string& dir) {
        if (const char* home = std::getenv("HOME")) kept = home;
        setenv("HOME", dir.c_str(), 1);
    }
    ~HomeAt() { setenv("HOME", kept.c_str(), 1); }
};

}  // namespace

TEST(Startup, WithoutArgumentsScratchStays) {
    start_editor_with_args({});
    EXPECT_STREQ(current_buffer->name, "*scratch*");
    EXPECT_EQ(echo_line(), "morvax 1.2a: based on Ostra7, Jun 16 1993");
}

TEST(Startup, FilesNamedAreVisitedAndTheLastShown) {
    TempDir dir("startup");
    write_host_file(dir.host_path("one.txt"), "first\r\n");
    write_host_file(dir.host_path("two.txt"), "second\n");
    start_editor_with_args({dir.host_path("one.txt"), dir.host_path("Two.TXT")});
    EXPECT_STREQ(current_buffer->name, "two.txt");
    EXPECT_EQ(buffer_text(), "second\n");
    EXPECT_NE(find_buffer("one.txt", false), nullptr);
    EXPECT_EQ(find_buffer("*scratch*", false), nullptr);
    EXPECT_FALSE(current_buffer->flags & BUF_CHANGED);
    EXPECT_EQ(window_list->next, nullptr);
}

// A name the editor cannot hold is said, in place of the greeting, and the
// names after it are still visited.
TEST(Startup, ANameTooLongIsSaid) {
    TempDir dir("startup");
    write_host_file(dir.host_path("ok.txt"), "ok\n");
    const std::string long_name = dir.host_path(std::string(260, 'n') + ".txt");
    start_editor_with_args({long_name, dir.host_path("ok.txt")});
    EXPECT_STREQ(current_buffer->name, "ok.txt");
    EXPECT_EQ(echo_line().substr(0, 20 + dir.host.size()), "File name too long: " + dir.host);
}

TEST(Startup, StartupFileRunsFromHomeBeforeTheFiles) {
    TempDir home("home");
    TempDir dir("files");
    HomeAt at(home.host);
    // A binding, and a buffer the files must not disturb.
    write_host_file(home.host_path("morvax.st"),
                    "; comment\r\nglobal-set-key \"\\^C\" next-line\r\nswitch-to-buffer notes");
    write_host_file(dir.host_path("a.txt"), "1\n2\n3");
    start_editor_with_args({dir.host_path("a.txt")});
    EXPECT_STREQ(current_buffer->name, "a.txt");
    EXPECT_NE(find_buffer("notes", false), nullptr);
    type_keys("C-c C-c");
    EXPECT_EQ(dot_line_number(), 3);
}

TEST(Startup, ProgramDirectoryServesAsHomeWhenHomeIsEmpty) {
    TempDir program("program");
    HomeAt at("");
    write_host_file(program.host_path("morvax.st"), "global-set-key \"\\^C\" end-of-line\n");
    test_program_path = program.path("morvax-dos.exe");
    start_editor("abc");
    type_keys("C-c");
    EXPECT_EQ(dot_offset(), 3);
    test_program_path.clear();
}

// A file named on the command line, changed, and its log written as after
// an idle spell, with HOME in a directory of its own.
struct LoggedFile : ::testing::Test {
    TempDir home{"home"};
    TempDir dir{"files"};
    HomeAt at{home.host};

    void SetUp() override {
        write_host_file(dir.host_path("f.txt"), "text\n");
        start_editor_with_args({dir.host_path("f.txt")});
        type_keys("x");
        run_until_idle();
        write_incremental_logs();
        ASSERT_TRUE(host_file_exists(home.host_path("morvax.inc")));
        ASSERT_TRUE(host_file_exists(dir.host_path("f.%%t")));
    }
};

TEST_F(LoggedFile, ShootmeLeavesTheLogsForTheNextStart) {
    type_command("%-shootme");
    EXPECT_TRUE(editor_exited());
    EXPECT_TRUE(host_file_exists(home.host_path("morvax.inc")));
    EXPECT_TRUE(host_file_exists(dir.host_path("f.%%t")));
    start_editor_with_args({});
    EXPECT_NE(find_buffer("*Unsaved*", false), nullptr);
}

TEST_F(LoggedFile, QuittingRemovesTheLogsAndTheList) {
    type_keys("C-x C-c n y e s RET");
    EXPECT_TRUE(editor_exited());
    EXPECT_FALSE(host_file_exists(home.host_path("morvax.inc")));
    EXPECT_FALSE(host_file_exists(dir.host_path("f.%%t")));
    EXPECT_EQ(read_host_file(dir.host_path("f.txt")), "text\n");
}
