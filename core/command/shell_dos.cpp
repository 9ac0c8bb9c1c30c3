// The terminal build's shell-command: the terminal is given back to an
// interactive command interpreter until the user leaves it; any keys queued
// before are lost with the old key queues. The window build has its own
// (win/core), so this is build data of the terminal build.
#include "core/command/shell.h"

#include <cstdlib>

#include "core/command/echo.h"
#include "core/command/interpreter.h"
#include "core/display/front_end.h"
#include "core/display/redisplay.h"
#include "core/display/terminal.h"

CommandStatus shell_command(int, int16_t) {
    // The editor only waits while the interpreter runs: text typed since the
    // last pause goes to the logs first, or a crash meanwhile would lose it.
    if (pending_logs_hook) pending_logs_hook();
    term_set_color(COLOR_TEXT);
    term_move(screen_rows - 1, 0);
    if (echo_state != ECHO_CLEAR) {
        term_clear_eol();
        echo_state = ECHO_CLEAR;
    }
    term_flush();
    term_close();
    screen_garbled = true;
    const char* comspec = std::getenv("COMSPEC");
    int status = comspec && *comspec ? host_run_interpreter(comspec) : INTERPRETER_NOT_STARTED;
    term_open();
    // Redrawn now, so that what follows on the echo line stays.
    redisplay();
    if (status == INTERPRETER_NOT_STARTED) {
        echo_message("Failed to create process");
        return STATUS_FALSE;
    }
    return STATUS_TRUE;
}

// Compiling runs in the background in the Windows build only.
CommandStatus compile(int, int16_t) {
    return STATUS_FALSE;
}

CommandStatus alarms(int, int16_t) {
    echo_message("Alarms not available");
    return STATUS_TRUE;
}
