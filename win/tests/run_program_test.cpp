// The window build's program starter on the in-memory window, with the
// platform's side recorded (support/run_double.h): the interpreter by its
// full path, the background line and its limit, one background command at a
// time, start errors, shell-window's program information file, and the slow
// tick's question when the background command has ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/command/dispatch.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "core/command/echo.h"
#include "tests/support/harness.h"
#include "tests/support/mem_term.h"
#include "tests/support/temp_dir.h"
#include "win/core/run_program.h"
#include "win/tests/support/run_double.h"
#include "win/tests/support/test_surface.h"

namespace {

// The interpreter named in the environment; each fixture test expects it as the started
// application.
constexpr char COMSPEC[] = "c:\\dos\\command.com";

// Runs the command with this whole reply (its pre-typed text left out).
void reply_to(const std::string& command, const std::string& reply) {
    // With no pre-typed text, type_reply is the prompt's whole reply. Running until idle lets the
    // command start its program before the caller checks.
    prompt_preset_enabled = false;
    type_command(command);
    type_reply(reply);
    run_until_idle();
}

// Keys typed at the window while the prompt waits: after its pre-typed text.
void type_at_window(const std::string& notation) {
    // Parsed keys go through the in-memory window's keyboard, so they land after whatever text the
    // prompt has pre-typed.
    for (KeyCode key : parse_keys(notation)) mem_term::keyboard_type(key, false);
}

// The line a background command is expected to start with: the interpreter, "/c", the command, and
// output redirected into td$shl.log.
std::string background(const std::string& command) {
    return std::string(COMSPEC) + " /c " + command + " > td$shl.log";
}

// The editor started in a directory of its own, with the interpreter named.
struct ShellFixture : ::testing::Test {
    TempDir dir{"winshell"};
    void SetUp() override {
        // The last argument 1 replaces any COMSPEC the host already has. TearDown removes it
        // again.
        setenv("COMSPEC", COMSPEC, 1);
        write_host_file(dir.host_path("notes.txt"), "notes\r\n");
        // The program's path lies in the test directory, so the editor looks for its own files
        // there. TearDown clears it.
        test_program_path = dir.path("morvax.exe");
        start_editor_with_args({dir.path("notes.txt")});
    }
    void TearDown() override {
        test_program_path.clear();
        unsetenv("COMSPEC");
    }
    // The test directory as the editor names it, with a trailing backslash. It is the expected
    // start directory and the prefix of the log's path.
    std::string here() const { return dir.editor + "\\"; }
    void shell_command(const std::string& command) { reply_to("shell-command", command); }
};

}  // namespace

// A COMSPEC with a drive or a UNC prefix is used as it stands. Otherwise cmd.exe is added to the
// system directory, inserting a backslash if that directory lacks one. When the system directory
// is empty or has no drive, as with "system32", the result is empty.
TEST(Interpreter, FoundByFullPathOnly) {
    struct Case {
        const char* comspec;
        const char* system_dir;
        const char* expected;
    } cases[] = {
        {"c:\\dos\\command.com", "c:\\windows\\system32\\", "c:\\dos\\command.com"},
        {"C:/tools/sh.exe", "c:\\windows\\system32\\", "C:/tools/sh.exe"},
        {"\\\\server\\bin\\cmd.exe", "c:\\windows\\system32\\", "\\\\server\\bin\\cmd.exe"},
        // A bare or relative name would be looked for in the current directory.
        {"cmd.exe", "c:\\windows\\system32\\", "c:\\windows\\system32\\cmd.exe"},
        {"bin\\cmd.exe", "c:\\windows\\system32", "c:\\windows\\system32\\cmd.exe"},
        {nullptr, "c:\\windows\\system32\\", "c:\\windows\\system32\\cmd.exe"},
        {"", "c:\\windows\\system32\\", "c:\\windows\\system32\\cmd.exe"},
        {nullptr, "", ""},
        {"cmd.exe", "system32", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(interpreter_path(c.comspec, c.system_dir), c.expected)
            << (c.comspec ? c.comspec : "(none)") << " / " << c.system_dir;
}

TEST(Interpreter, BackgroundLineIsWholeOrRefused) {
    std::string line;
    ASSERT_TRUE(background_line("c:\\dos\\command.com", "dir *.c", &line));
    // No quotes are needed here because the interpreter path has no blank.
    EXPECT_EQ(line, "c:\\dos\\command.com /c dir *.c > td$shl.log");
    ASSERT_TRUE(background_line("c:\\program files\\sh.exe", "make", &line));
    // A path with a blank is quoted so the whole path reads as the program.
    EXPECT_EQ(line, "\"c:\\program files\\sh.exe\" /c make > td$shl.log");
    // The command as typed, quotes and redirections included: running it is the job.
    ASSERT_TRUE(background_line("c:\\cmd.exe", "echo \"a b\" & type x", &line));
    EXPECT_EQ(line, "c:\\cmd.exe /c echo \"a b\" & type x > td$shl.log");
    // The line with an empty command is 27 characters: 10 for "c:\cmd.exe", 4 for " /c " and 13
    // for " > td$shl.log". The longest command accepted is therefore RUN_LINE_MAX minus 27.
    const size_t fixed = std::string("c:\\cmd.exe /c  > td$shl.log").size();
    const std::string longest(RUN_LINE_MAX - fixed, 'x');
    ASSERT_TRUE(background_line("c:\\cmd.exe", longest.c_str(), &line));
    EXPECT_EQ(line.size(), RUN_LINE_MAX);
    // One character more is refused outright rather than shortened.
    EXPECT_FALSE(background_line("c:\\cmd.exe", (longest + "x").c_str(), &line));
}

TEST_F(ShellFixture, ShellCommandRunsInTheBackgroundAndReplacesTheOldLog) {
    write_host_file(dir.host_path("td$shl.log"), "old output\r\n");
    shell_command("dir /w");
    ASSERT_EQ(run_double::starts().size(), 1u);
    const run_double::Start& s = run_double::starts()[0];
    EXPECT_EQ(s.application, COMSPEC);
    EXPECT_EQ(s.line, background("dir /w"));
    EXPECT_EQ(s.directory, here());
    EXPECT_EQ(s.show, RUN_BACKGROUND);
    EXPECT_TRUE(shell_is_pending());
    EXPECT_EQ(shell_log_path(), here() + "td$shl.log");
    // The old log is deleted when the command starts, so a later read cannot show its stale
    // output.
    EXPECT_FALSE(host_file_exists(dir.host_path("td$shl.log")));
    EXPECT_EQ(echo_line(), "WinExec: " + background("dir /w"));
    EXPECT_TRUE(test_surface::alerts().empty());
}

TEST_F(ShellFixture, OneBackgroundCommandAtATimeButWinExecStillStarts) {
    shell_command("nmake");
    const int beeps = beep_count();
    // While a background command is pending, a second shell-command is refused with one beep, and
    // compile is refused the same way.
    shell_command("dir");
    EXPECT_EQ(echo_line(), "Pending shell-command already running in background.");
    EXPECT_EQ(beep_count(), beeps + 1);
    reply_to("compile", "nmake");
    EXPECT_EQ(echo_line(), "Pending shell-command already running in background.");
    ASSERT_EQ(run_double::starts().size(), 1u);

    reply_to("win-exec", "notepad readme.txt");
    ASSERT_EQ(run_double::starts().size(), 2u);
    const run_double::Start& s = run_double::starts()[1];
    // win-exec passes no application, so the first word of its line names the program, and the
    // program is shown rather than run in the background.
    EXPECT_EQ(s.application, "");
    EXPECT_EQ(s.line, "notepad readme.txt");
    EXPECT_EQ(s.show, RUN_SHOWN);
    EXPECT_EQ(echo_line(), "WinExec: notepad readme.txt");

    // Once the command has ended, the next one runs.
    run_double::set_background_done(true);
    // shell_check acts only while awaiting_command is true. This call clears the pending state so
    // that the next shell-command can start.
    awaiting_command = true;
    shell_check();
    awaiting_command = false;
    shell_command("dir");
    EXPECT_EQ(run_double::starts().size(), 3u);
}

TEST_F(ShellFixture, EachPromptOffersItsLastReply) {
    reply_to("win-exec", "calc");
    // The prompt comes back pre-typed with "calc", so RET alone starts it again.
    type_command("win-exec");
    type_at_window("RET");
    run_until_idle();
    type_command("compile");
    type_at_window("a l l RET");  // after the pre-typed "nmake "
    run_until_idle();
    ASSERT_EQ(run_double::starts().size(), 3u);
    EXPECT_EQ(run_double::starts()[1].line, "calc");
    EXPECT_EQ(run_double::starts()[2].line, background("nmake all"));
}

TEST_F(ShellFixture, CompileOffersToSaveChangedBuffersFirst) {
    press("x");
    // Typing "x" changes notes.txt, so make first asks whether to save it. "y" saves it with CRLF
    // line ends, and RET accepts the pre-typed "nmake ".
    type_command("make");
    type_keys("y");  // Save file ...?
    type_at_window("RET");
    run_until_idle();
    EXPECT_EQ(read_host_file(dir.host_path("notes.txt")), "xnotes\r\n");
    ASSERT_EQ(run_double::starts().size(), 1u);
    EXPECT_EQ(run_double::starts()[0].line, background("nmake "));
}

TEST_F(ShellFixture, AStartErrorIsAlertedWithItsNumber) {
    // The recorded start fails with error 2. The alert carries that number, the echo line stays
    // empty, one beep sounds, and nothing stays pending.
    run_double::set_start_error(2);
    const int beeps = beep_count();
    shell_command("cl foo.c");
    ASSERT_EQ(test_surface::alerts().size(), 1u);
    EXPECT_EQ(test_surface::alerts()[0], "WinExec error 2");
    EXPECT_EQ(echo_line(), "");
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_FALSE(shell_is_pending());
}

TEST_F(ShellFixture, ALineOverTheLimitIsRefusedNeverCut) {
    // The interpreter's own name makes the line too long.
    const std::string comspec = "c:\\" + std::string(RUN_LINE_MAX, 'd') + "\\cmd.exe";
    setenv("COMSPEC", comspec.c_str(), 1);
    shell_command("dir");
    EXPECT_TRUE(run_double::starts().empty());
    ASSERT_EQ(test_surface::alerts().size(), 1u);
    EXPECT_EQ(test_surface::alerts()[0], "WinExec error 206");
    EXPECT_FALSE(shell_is_pending());
}

TEST_F(ShellFixture, AReplyTooLongForThePromptIsRefused) {
    // Typed at the window: more keys than kbdinput holds.
    prompt_preset_enabled = false;
    type_command("shell-command");
    for (char c : "echo " + std::string(300, 'a')) mem_term::keyboard_type(KeyCode(c), false);
    mem_term::keyboard_type(13, false);
    run_until_idle();
    EXPECT_EQ(echo_line(), "Command too long") << echo_when_keys_ran_out();
    EXPECT_TRUE(run_double::starts().empty());
}

TEST_F(ShellFixture, ShellWindowStartsTheInterpreterOrThePif) {
    // C-z starts the interpreter shown, with its own path as the whole line and nothing pending.
    press("C-z");
    ASSERT_EQ(run_double::starts().size(), 1u);
    EXPECT_EQ(run_double::starts()[0].application, COMSPEC);
    EXPECT_EQ(run_double::starts()[0].line, COMSPEC);
    EXPECT_EQ(run_double::starts()[0].show, RUN_SHOWN);
    EXPECT_FALSE(shell_is_pending());
    // Without COMSPEC, the system's interpreter, never one of the current directory.
    unsetenv("COMSPEC");
    run_double::set_system_directory("c:\\windows\\system32\\");
    type_command("shell-window");
    run_until_idle();
    ASSERT_EQ(run_double::starts().size(), 2u);
    EXPECT_EQ(run_double::starts()[1].application, "c:\\windows\\system32\\cmd.exe");

    // With tdshell.pif in the directory it is opened instead, and no new start is recorded.
    write_host_file(dir.host_path("tdshell.pif"), "pif");
    press("C-z");
    ASSERT_EQ(run_double::opened().size(), 1u);
    EXPECT_EQ(run_double::opened()[0], here() + "tdshell.pif");
    EXPECT_EQ(run_double::starts().size(), 2u);
    // A pif that does not open: the interpreter after all.
    run_double::set_open_error(31);
    // The open fails, yet the attempt is still recorded, and the system's interpreter starts in
    // its place.
    press("C-z");
    EXPECT_EQ(run_double::opened().size(), 2u);
    ASSERT_EQ(run_double::starts().size(), 3u);
    EXPECT_EQ(run_double::starts()[2].application, "c:\\windows\\system32\\cmd.exe");
}

TEST_F(ShellFixture, TheEndOfTheCommandIsAskedAboutOnceBetweenCommands) {
    shell_command("dir");
    awaiting_command = true;
    // The command has not ended yet, so nothing is asked.
    shell_check();  // still running
    EXPECT_TRUE(run_double::questions().empty());
    run_double::set_background_done(true);
    // Not while a command runs (it may hold the log buffer's lines).
    awaiting_command = false;
    shell_check();
    EXPECT_TRUE(run_double::questions().empty());
    const int beeps = beep_count();
    awaiting_command = true;
    // Two calls give one question and one beep, because the first call clears the pending state.
    shell_check();
    shell_check();
    awaiting_command = false;
    ASSERT_EQ(run_double::questions().size(), 1u);
    EXPECT_EQ(run_double::questions()[0], "Shell command completed, read log?");
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_FALSE(shell_is_pending());
    // No: the log stays on disk, nothing is read.
    write_host_file(dir.host_path("td$shl.log"), "output\r\n");
    // set_answer was never called, and the answer "no" means no buffer is made, even with a log
    // now on disk.
    run_until_idle();
    EXPECT_EQ(find_buffer("td$shl.log", false), nullptr);
    EXPECT_TRUE(host_file_exists(dir.host_path("td$shl.log")));
}

TEST_F(ShellFixture, YesShowsTheNewLogEvenOverAnOldOneFromElsewhere) {
    TempDir other{"otherlog"};
    write_host_file(other.host_path("td$shl.log"), "old log\r\n");
    // An old td$shl.log buffer from another directory exists before the command runs.
    visit_file(other.path("td$shl.log"));
    ASSERT_NE(find_buffer("td$shl.log", false), nullptr);
    visit_file(dir.path("notes.txt"));
    shell_command("dir");
    write_host_file(dir.host_path("td$shl.log"), "volume in drive c\r\nnew log\r\n");
    run_double::set_background_done(true);
    // After "yes", the buffer takes the new log's path and contents, with CRLF read as LF, and a
    // window shows it.
    run_double::set_answer(true);
    awaiting_command = true;
    shell_check();
    awaiting_command = false;
    run_until_idle();
    Buffer* log = find_buffer("td$shl.log", false);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(std::string(log->file_name), here() + "td$shl.log");
    EXPECT_EQ(text_of(log), "volume in drive c\nnew log\n");
    bool shown = false;
    for (Window* wp = window_list; wp; wp = wp->next) shown = shown || wp->buffer == log;
    EXPECT_TRUE(shown);
    EXPECT_FALSE(keys_ran_out());
}
