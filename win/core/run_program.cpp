// The program starter. Every program is started with its own process handle
// kept only for a background command, whose end the slow tick polls without
// waiting. Start failures show the platform's error number in an alert.
#include "win/core/run_program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/queue_reply.h"
#include "core/display/terminal.h"
#include "core/files/buffer_ops.h"
#include "core/files/file_io.h"
#include "core/files/file_names.h"
#include "core/files/host.h"
#include "core/text/buffers.h"
#include "win/core/mouse_view.h"
#include "win/core/run_host.h"
#include "win/view/grid_terminal.h"

namespace {

struct ShellState {
    bool pending;              // a background command runs
    char log_path[PATH_SIZE];  // where its log is written
};

ShellState shell{};

bool is_full_path(const char* path) {
    const bool drive = ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':' &&
                       (path[2] == '\\' || path[2] == '/');
    const bool network = path[0] == '\\' && path[1] == '\\';
    return drive || network;
}

std::string quoted_program(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

// An empty named command makes the loop redisplay. From the timer (an
// alarm) only between commands: inside a prompt it would end the prompt.
void queue_redisplay() {
    if (!timer_context || awaiting_command) queue_command_name("");
}

// The echo line gives way to the alert; the loop redraws afterwards.
CommandStatus start_failed(int error) {
    char text[40];
    std::snprintf(text, sizeof text, "WinExec error %d", error);
    term_alert(text, false);
    echo_message(" ");
    queue_redisplay();
    return STATUS_FALSE;
}

const char* start_directory() {
    const char* dir = cwd_with_slash();
    return dir[0] ? dir : nullptr;
}

// Steps shared by every start: say what runs, start it, redisplay after.
CommandStatus start(const char* application, const std::string& line, RunShow show) {
    if (line.size() > RUN_LINE_MAX) return start_failed(RUN_ERROR_TOO_LONG);
    echo_message("WinExec: %s", line.c_str());
    caret_hide();
    const int error = run_host_start(application, line.c_str(), start_directory(), show);
    if (error != 0) return start_failed(error);
    if (show == RUN_BACKGROUND) shell.pending = true;
    queue_redisplay();
    return STATUS_TRUE;
}

std::string interpreter() {
    return interpreter_path(std::getenv("COMSPEC"), run_host_system_directory());
}

CommandStatus start_interpreter_window() {
    if (program_dir) {
        char pif[PATH_SIZE];
        const int n = std::snprintf(pif, sizeof pif, "%s%s", program_dir, SHELL_PIF_NAME);
        if (n < int(sizeof pif) && fio_exists(pif)) {
            echo_message("WinExec: %s", pif);
            caret_hide();
            if (run_host_open(pif) == 0) {
                queue_redisplay();
                return STATUS_TRUE;
            }
        }
    }
    const std::string path = interpreter();
    if (path.empty()) return start_failed(2);
    return start(path.c_str(), quoted_program(path), RUN_SHOWN);
}

CommandStatus start_background(const char* command) {
    const std::string path = interpreter();
    if (path.empty()) return start_failed(2);
    std::string line;
    if (!background_line(path, command, &line)) return start_failed(RUN_ERROR_TOO_LONG);
    char log[PATH_SIZE];
    const int n = std::snprintf(log, sizeof log, "%s%s", cwd_with_slash(), SHELL_LOG_NAME);
    if (n >= int(sizeof log)) return start_failed(RUN_ERROR_TOO_LONG);
    if (fio_exists(log)) host_remove(log);
    std::snprintf(shell.log_path, sizeof shell.log_path, "%s", log);
    return start(path.c_str(), line, RUN_BACKGROUND);
}

}  // namespace

std::string interpreter_path(const char* comspec, const char* system_dir) {
    if (comspec && is_full_path(comspec)) return comspec;
    if (system_dir && is_full_path(system_dir)) {
        const size_t n = std::strlen(system_dir);
        return std::string(system_dir) + (system_dir[n - 1] == '\\' ? "" : "\\") + "cmd.exe";
    }
    return "";
}

bool background_line(const std::string& interpreter, const char* command, std::string* line) {
    *line = quoted_program(interpreter) + " /c " + command + " > " + SHELL_LOG_NAME;
    return line->size() <= RUN_LINE_MAX;
}

CommandStatus run_program(const char* command, bool direct) {
    if (command && !direct && shell.pending) {
        echo_message("Pending shell-command already running in background.");
        return STATUS_FALSE;
    }
    if (!command) return start_interpreter_window();
    if (direct) return start(nullptr, command, RUN_SHOWN);
    return start_background(command);
}

CommandStatus run_popup(const char* message) {
    char path[PATH_SIZE];
    if (!program_dir ||
        std::snprintf(path, sizeof path, "%s%s", program_dir, POPUP_PROGRAM) >= int(sizeof path))
        return start_failed(2);
    return start(path, std::string("pelrin ") + message, RUN_SHOWN);
}

void shell_check() {
    // The log buffer may be replaced: never under a command that is running.
    if (!shell.pending || !awaiting_command) return;
    if (!run_host_background_done()) return;
    shell.pending = false;
    term_beep();
    if (!run_host_ask("Shell command completed, read log?")) return;
    if (Buffer* old = find_buffer(SHELL_LOG_NAME, false)) {
        old->flags &= uint16_t(~BUF_CHANGED);
        if (std::strcmp(old->file_name, shell.log_path) != 0) delete_buffer(old);
    }
    // The visit and its reply go together or not at all.
    static constexpr char visit[] = "%-efile";
    const int needed = 1 + int(sizeof visit - 1) + 1 + quoted_size(shell.log_path) + 1;
    if (needed > kbd_capacity() - kbd_count()) {
        echo_beep();
        return;
    }
    queue_command_name(visit);
    queue_reply(shell.log_path);
}

bool shell_is_pending() {
    return shell.pending;
}

const char* shell_log_path() {
    return shell.log_path;
}

void run_program_reset() {
    shell = ShellState{};
}
