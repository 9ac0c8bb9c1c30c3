// shell-command: the terminal closed, the interpreter named by COMSPEC run
// with the argument word COMMAND.COM, the terminal opened again with new key
// queues and the whole screen redrawn; compile and alarms of this build.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "core/display/redisplay.h"
#include "tests/support/harness.h"
#include "tests/support/mem_term.h"
#include "tests/support/temp_dir.h"

namespace {

void set_comspec(const char* value) {
    if (value)
        setenv("COMSPEC", value, 1);
    else
        unsetenv("COMSPEC");
}

// A program that notes how many argument words follow its name (the name
// itself a script cannot see) and exits with a status.
std::string write_interpreter(const TempDir& dir, int status) {
    const std::string script = dir.host_path("shell.sh");
    write_host_file(script, "#!/bin/sh\necho \"$#\" > " + dir.host_path("ran") + "\nexit " +
                                std::to_string(status) + "\n");
    chmod(script.c_str(), 0755);
    return script;
}

TEST(ShellCommand, RunsTheInterpreterAndRedrawsEverything) {
    TempDir dir("shell");
    for (int status : {0, 3}) {
        const std::string script = write_interpreter(dir, status);
        for (const std::string& name : {script, dir.path("shell.sh")}) {
            set_comspec(name.c_str());
            start_editor("text on screen");
            press("ESC x");  // leaves something on the echo line to clear
            press("C-g");
            const int closes = mem_term::closes();
            const int beeps = beep_count();
            press("C-z");
            EXPECT_EQ(mem_term::closes(), closes + 1) << name;
            EXPECT_TRUE(mem_term::is_opened()) << name;
            EXPECT_EQ(read_host_file(dir.host_path("ran")), "0\n") << name;
            EXPECT_EQ(echo_line(), "") << name;
            EXPECT_EQ(screen_row(0).substr(0, 14), "text on screen") << name;
            EXPECT_EQ(beep_count(), beeps) << name;
            remove_host_tree(dir.host_path("ran"));
        }
    }
    set_comspec(nullptr);
}

TEST(ShellCommand, WithoutAnInterpreterFails) {
    TempDir dir("shell");
    const std::string missing = dir.host_path("no-such-shell");
    const std::string not_a_program = dir.host_path("plain");
    write_host_file(not_a_program, "just text\n");
    for (const char* value : {static_cast<const char*>(nullptr), "", missing.c_str(),
                              not_a_program.c_str(), "d:\\command.com"}) {
        set_comspec(value);
        start_editor("text");
        press("C-z");
        EXPECT_EQ(echo_line(), "Failed to create process") << (value ? value : "unset");
        EXPECT_EQ(beep_count(), 1) << (value ? value : "unset");
        EXPECT_TRUE(mem_term::is_opened());
        EXPECT_EQ(screen_row(0).substr(0, 4), "text");
    }
    set_comspec(nullptr);
}

TEST(ShellCommand, KeysQueuedBeforeAreLost) {
    set_comspec(nullptr);
    start_editor();
    type_keys("C-z a b");
    EXPECT_EQ(buffer_text(), "");
    EXPECT_EQ(echo_line(), "Failed to create process");
}

// The editor only waits while the interpreter runs, and a crash meanwhile
// must not take the text typed since the last pause: the interpreter
// already finds it in the log, and the list names the file.
TEST(ShellCommand, TheLogsAreWrittenBeforeTheInterpreterStarts) {
    TempDir dir("shell");
    ASSERT_EQ(mkdir(dir.host_path("home").c_str(), 0755), 0);
    const std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", dir.host_path("home").c_str(), 1);
    const std::string list = dir.host_path("home/morvax.inc");
    const std::string script = dir.host_path("shell.sh");
    write_host_file(script, "#!/bin/sh\ncat '" + dir.host_path("f.%%t") + "' > '" +
                                dir.host_path("seen-log") + "'\ncat '" + list + "' > '" +
                                dir.host_path("seen-list") + "'\n");
    chmod(script.c_str(), 0755);
    set_comspec(script.c_str());
    start_editor();
    write_host_file(dir.host_path("f.txt"), "text\r\n");
    visit_file(dir.path("f.txt"));
    type_text("typed ");
    run_until_idle();
    ASSERT_FALSE(host_file_exists(dir.host_path("f.%%t")));  // no pause yet
    press("C-z");
    EXPECT_EQ(read_host_file(dir.host_path("seen-log")), "typed text\r\n");
    EXPECT_NE(read_host_file(dir.host_path("seen-list")).find(" " + dir.path("f.txt") + " \r\n"),
              std::string::npos);
    EXPECT_TRUE(mem_term::is_opened());
    EXPECT_EQ(screen_row(0).substr(0, 10), "typed text");
    set_comspec(nullptr);
    setenv("HOME", old_home.c_str(), 1);
}

TEST(ShellCommand, CompileAndAlarmsOfThisBuild) {
    start_editor();
    type_command("compile");
    run_until_idle();
    EXPECT_EQ(beep_count(), 1);
    EXPECT_EQ(echo_line(), "M-x compile");  // no message of its own
    type_command("alarms");
    EXPECT_EQ(echo_line(), "Alarms not available");
    EXPECT_EQ(beep_count(), 1);
}

}  // namespace
