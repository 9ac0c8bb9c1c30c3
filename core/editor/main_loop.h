// Start-up, the command loop and exit.
#pragma once

#include <cstdint>

#include "core/base/command.h"

enum ExitRequest : int16_t {
    EXIT_NONE,        // running
    EXIT_NORMAL,      // leave, removing the incremental logs
    EXIT_NO_CLEANUP,  // leave, keeping them
};
extern ExitRequest exit_request;

// The core's entry, called by each front end with the process arguments.
int editor_main(int argc, char** argv);

// The same in pieces, so tests can drive the loop one pass at a time.
void editor_start(int argc, char** argv);
void editor_pass();
void editor_finish();
// The terminal is gone or the program was told to stop: the changed buffers
// are copied to their logs, which stay for the next start, as after a crash.
void editor_emergency_stop();

extern const char* const version_text;

CommandStatus save_buffers_kill_tedrix(int flags, int16_t n);
CommandStatus shootme(int flags, int16_t n);
CommandStatus zzzzz(int flags, int16_t n);
CommandStatus tedrix_version(int flags, int16_t n);

// Steps of a loop pass before the key is read: echo reset, mode lines,
// redisplay.
void editor_idle_redisplay();
// Steps after it: read and run one key sequence, then the follow-ups.
void editor_run_command();
