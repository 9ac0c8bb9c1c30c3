// Start-up, the command loop (one command per pass) and exit.
#include "core/editor/main_loop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/command/bind.h"
#include "core/command/command_build.h"
#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/macro.h"
#include "core/display/front_end.h"
#include "core/display/redisplay.h"
#include "core/display/terminal.h"
#include "core/editor/buffer_cmds.h"
#include "core/files/buffer_ops.h"
#include "core/files/file_names.h"
#include "core/files/host.h"
#include "core/files/idle_logs.h"
#include "core/files/inc_log.h"
#include "core/files/save.h"
#include "core/files/visit.h"
#include "core/files/visit_steps.h"
#include "core/text/buffers.h"
#include "core/text/records.h"

// Set by save_buffers_kill_tedrix (EXIT_NORMAL) and shootme (EXIT_NO_CLEANUP). editor_main runs
// passes while it is EXIT_NONE, and editor_finish keeps the logs only for EXIT_NO_CLEANUP.
ExitRequest exit_request = EXIT_NONE;

namespace {

// The last fallback for home_dir, used when neither the host's home directory nor the program
// directory is known.
char root_dir_text[2] = "\\";
// The working directory at start, taken before the startup file or any argument can change it.
// editor_finish returns to it; empty means there is nothing to return to.
char start_dir[PATH_SIZE] = "";
// Set so that the first completed command shows startup_notice or queues the version command.
bool first_pass = true;
// Keeps screen_tidy to one call, whether save_buffers_kill_tedrix or editor_finish reaches it
// first.
bool display_closed = false;
// What went wrong at start-up, shown in place of the version greeting so
// that it is the message left on the screen.
char startup_notice[PATH_SIZE] = "";

// A name is full when it starts with a slash or backslash, after an optional drive letter and
// colon: "c:\x" and "/x" are full, "c:x" is not. OR-ing with 0x20 folds an upper-case drive letter
// to lower case.
bool is_full_name(const char* name) {
    const bool drive = ((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z') && name[1] == ':';
    const char* rest = drive ? name + 2 : name;
    return rest[0] == '\\' || rest[0] == '/';
}

// Visits a file named on the command line in the only window.
void visit_argument(const char* argument) {
    // A relative name cannot be expanded without a working directory. In that case the notice
    // names the directory as the cause, not the argument.
    const char* expanded = expand_file_name(argument);
    if (!expanded) {
        // A name that cannot be visited is said, never dropped in silence.
        if (!cwd && !is_full_name(argument))
            std::snprintf(startup_notice, sizeof startup_notice, "%s", CWD_TOO_LONG_TEXT);
        else
            std::snprintf(startup_notice, sizeof startup_notice, "File name too long: %s",
                          argument);
        return;
    }
    char path[PATH_SIZE];
    std::snprintf(path, sizeof path, "%s", expanded);
    Buffer* bp = buffer_for_file(path);
    if (!bp) return;
    display_buffer(bp, current_window, WIN_FORCE | WIN_HARD | WIN_MODE);
    select_window(current_window);
    load_visited_file(bp, path);
}

// The window build tells where it found its home and startup file and loads
// its alarm file, giving each step half a second.
void show_startup_names(const char* startup) {
    echo_message("Home dir: %s", home_dir);
    term_pause(1);
    if (startup) {
        echo_message("Startup file %s", startup);
        term_pause(1);
    }
    if (command_build.start_up_load) {
        command_build.start_up_load(home_dir);
        term_pause(1);
    }
}

}  // namespace

void editor_start(int argc, char** argv) {
    program_dir = nullptr;
    // argv[0] is cut in place after its last backslash, so "C:\bin\ed.exe" leaves program_dir as
    // "C:\bin\". Without a backslash, program_dir stays null.
    if (argc > 0 && argv[0] && argv[0][0]) {
        char* cut = std::strrchr(argv[0], '\\');
        if (cut) {
            cut[1] = '\0';
            program_dir = argv[0];
        }
    }
    home_dir = host_home_directory();
    if (!home_dir || !*home_dir) home_dir = program_dir;
    if (!home_dir || !*home_dir) home_dir = root_dir_text;

    screen_init();
    startup_notice[0] = '\0';
    cwd_init();
    if (!cwd) std::snprintf(startup_notice, sizeof startup_notice, "%s", CWD_TOO_LONG_TEXT);
    std::snprintf(start_dir, sizeof start_dir, "%s", cwd_text);
    edinit();
    redisplay();
    // The startup file runs before any file named on the command line is read.
    const char* startup = find_startup_file(program_dir);
    char startup_name[PATH_SIZE] = "";
    if (startup) {
        std::snprintf(startup_name, sizeof startup_name, "%s", startup);
        load_file(startup);
    }
    for (int i = 1; i < argc; ++i) visit_argument(argv[i]);
    cmd_flags = 0;
    // When files were named, *scratch* goes. Its changed flag is dropped first, so clear_buffer
    // deletes it without asking.
    if (argc > 1) {
        if (Buffer* scratch = find_buffer("*scratch*", false)) {
            scratch->flags &= uint16_t(~BUF_CHANGED);
            delete_buffer(scratch);
        }
    }
    if (command_build.startup_messages) show_startup_names(startup ? startup_name : nullptr);
    exit_request = EXIT_NONE;
    first_pass = true;
    display_closed = false;
    // Queued now, ahead of the version command, which the first pass queues only after its own
    // command has run.
    queue_command_name("%-crash-check");
    // Installed last, so the startup file and the visits run without these hooks.
    idle_hook = write_logs_when_idle;
    pending_logs_hook = write_pending_logs;
}

void editor_idle_redisplay() {
    keyecho_reset();
    if (echo_state == ECHO_PREFIX) echo_erase();
    mark_windows(0);
    redisplay();
}

void editor_run_command() {
    prev_cmd_flags = cmd_flags;
    // Cleared so that, after dispatch, cmd_flags holds only what this command set; the previous
    // command's flags stay in prev_cmd_flags.
    cmd_flags = 0;
    awaiting_command = true;
    CommandStatus status = dispatch_key();
    awaiting_command = false;
    // Any failure beeps, and an abort also says "Quit". A failure also ends a macro being defined,
    // so the failed keys are not recorded into it.
    if (status != STATUS_TRUE) {
        if (status == STATUS_ABORT) echo_message("Quit");
        echo_beep();
        macro_defining = false;
    }
    kbd_replay_putback();
    follow_buffer_dir(current_buffer);
    // The buffer listings are rebuilt only after a command that killed, read or changed the state
    // of a buffer.
    if (cmd_flags & (CFLAG_BUFKILL | CFLAG_BUFREAD | CFLAG_BUFSTATE)) refresh_buffer_lists();
    if (first_pass) {
        first_pass = false;
        if (startup_notice[0])
            echo_message("%s", startup_notice);
        else
            queue_command_name("tedrix-version");
    }
}

void editor_pass() {
    editor_idle_redisplay();
    editor_run_command();
}

void editor_finish() {
    // Incremental logs are removed on every exit except EXIT_NO_CLEANUP, which leaves them for the
    // next start as after a crash.
    if (exit_request != EXIT_NO_CLEANUP) cleanup_logs();
    if (!display_closed) {
        screen_tidy();
        display_closed = true;
    }
    if (start_dir[0]) change_dir(start_dir);
}

void editor_emergency_stop() {
    write_incremental_logs();
}

int editor_main(int argc, char** argv) {
    editor_start(argc, argv);
    while (exit_request == EXIT_NONE) editor_pass();
    editor_finish();
    return 0;
}

CommandStatus save_buffers_kill_tedrix(int, int16_t) {
    // An abort during saving aborts the exit. A "no" to the question returns STATUS_TRUE with
    // exit_request unchanged, so the editor keeps running.
    SaveSomeResult unsaved = save_some(SAVE_SOME_ASK);
    if (unsaved == SAVE_SOME_ABORTED) return STATUS_ABORT;
    if (unsaved != SAVE_SOME_DONE) {
        CommandStatus answer = ask_yes_or_no("Some modified buffers exist, really exit");
        if (answer == STATUS_ABORT) return STATUS_ABORT;
        if (answer != STATUS_TRUE) return STATUS_TRUE;
    }
    // The screen is tidied here, and display_closed stops editor_finish from doing it again.
    screen_tidy();
    display_closed = true;
    exit_request = EXIT_NORMAL;
    return STATUS_TRUE;
}

CommandStatus shootme(int, int16_t) {
    exit_request = EXIT_NO_CLEANUP;
    return STATUS_TRUE;
}

CommandStatus zzzzz(int, int16_t) {
    return STATUS_TRUE;
}

CommandStatus tedrix_version(int, int16_t) {
    echo_message("morvax %s, Jun 16 1993", version_text);
    return STATUS_TRUE;
}
