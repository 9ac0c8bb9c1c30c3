// shell-window, shell-command, win-exec and compile: each remembers its last
// reply for the run and offers it as the next prompt's text.
#include "win/core/shell_commands.h"

#include <cstdio>

#include "core/command/echo.h"
#include "core/display/redisplay.h"
#include "core/files/save.h"
#include "win/core/mouse_view.h"
#include "win/core/run_program.h"

namespace {

constexpr int REPLY_SIZE = 256;  // at most 255 characters typed

struct Remembered {
    char shell[514];
    char winexec[514];
    char compile[512];
};

Remembered last{"", "", "nmake "};

// The reply, or why there is none. A reply cut short would be another
// command line, so it is refused whole.
CommandStatus ask_command(const char* prompt, char* remembered, int size, char* reply) {
    prompt_preset(remembered);
    const CommandStatus status = prompt_read_simple("%s", reply, REPLY_SIZE, prompt);
    if (status != STATUS_TRUE) return status;
    if (prompt_reply_cut) {
        echo_message("Command too long");
        return STATUS_FALSE;
    }
    std::snprintf(remembered, size_t(size), "%s", reply);
    return STATUS_TRUE;
}

CommandStatus run_busy(const char* reply, bool direct) {
    busy_cursor_on();
    const CommandStatus status = run_program(reply, direct);
    busy_cursor_off();
    return status;
}

}  // namespace

CommandStatus shell_window(int, int16_t) {
    return run_program(nullptr, false);
}

CommandStatus shell_command(int, int16_t) {
    char reply[REPLY_SIZE];
    const CommandStatus status = ask_command("!", last.shell, sizeof last.shell, reply);
    if (status != STATUS_TRUE) return status;
    return run_busy(reply, false);
}

CommandStatus win_exec(int, int16_t) {
    char reply[REPLY_SIZE];
    const CommandStatus status = ask_command("WinExec: ", last.winexec, sizeof last.winexec, reply);
    if (status != STATUS_TRUE) return status;
    return run_busy(reply, true);
}

CommandStatus compile(int, int16_t) {
    if (save_some(SAVE_SOME_ASK) == SAVE_SOME_ABORTED) return STATUS_ABORT;
    redisplay();
    char reply[REPLY_SIZE];
    const CommandStatus status = ask_command("!", last.compile, sizeof last.compile, reply);
    if (status != STATUS_TRUE) return status;
    return run_busy(reply, false);
}

void shell_commands_reset() {
    last = Remembered{"", "", "nmake "};
}
