// What the window build's shell commands and alarms need from the platform:
// starting programs, watching the last background command, a yes/no box and
// the local time. win/app implements these on Win32; the native tests use a
// recording double (win/tests/support/run_double.cpp). No platform header.
#pragma once

#include <cstdint>

// How a started program is shown.
enum RunShow {
    RUN_SHOWN,       // a window of its own, shown normally
    RUN_BACKGROUND,  // minimised, not activated, no console window taking the focus
};

// Starts a program: application is the full path of the program file (null:
// the first word of line names it, as typed); line is the command line the
// program sees; directory is where it starts (null: the editor's own). A
// background start is remembered until it ends (run_host_background_done).
// Returns 0 when the program started, else the platform's error number
// (2 and 3: not found).
int run_host_start(const char* application, const char* line, const char* directory, RunShow show);
// Opens a document (a program information file) with the program the
// platform associates with it; 0 or an error number as above.
int run_host_open(const char* path);
// True once the program of the last background start has ended; never waits.
bool run_host_background_done();
// The platform's system directory with a trailing backslash ("" if unknown).
const char* run_host_system_directory();
// A question box captioned "morvax Question" with Yes and No: true for Yes.
bool run_host_ask(const char* question);

// The local time, broken down; month 0-11.
struct LocalTime {
    int16_t year;
    int16_t month;
    int16_t day;
    int16_t hour;
    int16_t minute;
    int16_t second;
};
LocalTime run_host_local_time();
