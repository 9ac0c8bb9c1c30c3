// Start-up, the command loop (one command per pass) and exit.
#include "core/command/main_loop.h"

#include <cstdlib>
#include <cstring>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/macro.h"
#include "core/display/redisplay.h"
#include "core/display/terminal.h"
#include "core/text/records.h"

char* program_dir = nullptr;
const char* home_dir = nullptr;
int16_t exit_request = 0;

const char* const version_text = "1.2a: based on Ostra7";

namespace {

char root_dir_text[2] = "\\";
bool first_pass = true;
bool display_closed = false;

// Every buffer that visits a file and is changed is offered for saving.
// Buffers get file names only through file visiting; until a buffer has one
// there is nothing to save.
int save_some(int) {
    echo_message("(No files need saving)");
    return 0;
}

}  // namespace

void editor_start(int argc, char** argv) {
    program_dir = nullptr;
    if (argc > 0 && argv[0] && argv[0][0]) {
        char* cut = std::strrchr(argv[0], '\\');
        if (cut) {
            cut[1] = '\0';
            program_dir = argv[0];
        }
    }
    home_dir = std::getenv("HOME");
    if (!home_dir || !*home_dir) home_dir = program_dir;
    if (!home_dir || !*home_dir) home_dir = root_dir_text;

    screen_init();
    edinit();
    redisplay();
    // The startup file and the files named on the command line are read
    // here, in that order, once files can be visited.
    cmd_flags = 0;
    exit_request = 0;
    first_pass = true;
    display_closed = false;
    queue_command_name("%-crash-check");
}

void editor_idle_redisplay() {
    keyecho_reset();
    if (echo_state == 2) echo_erase();
    mark_windows(0);
    redisplay();
}

void editor_run_command() {
    prev_cmd_flags = cmd_flags;
    cmd_flags = 0;
    CommandStatus status = dispatch_key();
    if (status != STATUS_TRUE) {
        if (status == STATUS_ABORT) echo_message("Quit");
        term_beep();
        macro_defining = false;
    }
    kbd_replay_putback();
    if (first_pass) {
        first_pass = false;
        queue_command_name("tedrix-version");
    }
}

void editor_pass() {
    editor_idle_redisplay();
    editor_run_command();
}

void editor_finish() {
    if (!display_closed) {
        screen_tidy();
        display_closed = true;
    }
}

int editor_main(int argc, char** argv) {
    editor_start(argc, argv);
    while (exit_request == 0) editor_pass();
    editor_finish();
    return 0;
}

CommandStatus save_buffers_kill_tedrix(int, int16_t) {
    int unsaved = save_some(0);
    if (unsaved == 2) return STATUS_ABORT;
    if (unsaved != 0) {
        CommandStatus answer = ask_yes_or_no("Some modified buffers exist, really exit");
        if (answer == STATUS_ABORT) return STATUS_ABORT;
        if (answer != STATUS_TRUE) return STATUS_TRUE;
    }
    screen_tidy();
    display_closed = true;
    exit_request = 1;
    return STATUS_TRUE;
}

CommandStatus keyboard_quit(int, int16_t) { return STATUS_ABORT; }

CommandStatus shootme(int, int16_t) {
    exit_request = 2;
    return STATUS_TRUE;
}

CommandStatus zzzzz(int, int16_t) { return STATUS_TRUE; }

CommandStatus tedrix_version(int, int16_t) {
    echo_message("morvax %s, Jun 16 1993", version_text);
    return STATUS_TRUE;
}

// The first command after start-up looks for the recovery list of an
// earlier run in the home directory. Logs are only written once files can
// be visited, so no list can exist yet: a clean start.
CommandStatus crash_check(int, int16_t) { return STATUS_TRUE; }
