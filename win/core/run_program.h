// The program starter of the window build: the command interpreter's window
// (shell-window), any program (win-exec), a command line run by the
// interpreter in the background with its output in the log file
// (shell-command, compile), and the alarm popup. The slow tick asks
// shell_check whether the background command has ended and offers its log.
#pragma once

#include <string>

#include "core/base/command.h"

// The log a background command writes, and the buffer that shows it.
constexpr char SHELL_LOG_NAME[] = "td$shl.log";
// Started by shell-window in place of the interpreter when it is found in
// the program's directory.
constexpr char SHELL_PIF_NAME[] = "tdshell.pif";
constexpr char POPUP_PROGRAM[] = "pelrin.exe";
// The longest command line the platform starts, in characters; a longer one
// is refused whole with this error number, never cut.
constexpr size_t RUN_LINE_MAX = 32766;
constexpr int RUN_ERROR_TOO_LONG = 206;

// The interpreter by its full path: COMSPEC when it names one, else cmd.exe
// in the system directory; never looked for in the current directory.
// Empty when neither is known.
std::string interpreter_path(const char* comspec, const char* system_dir);
// "interpreter /c command > td$shl.log", the interpreter quoted when it holds
// a blank; false when the line is longer than RUN_LINE_MAX.
bool background_line(const std::string& interpreter, const char* command, std::string* line);

// Starts a program. No command: the interpreter's window (or tdshell.pif).
// direct: the command line as typed. Otherwise the command runs in the
// background through the interpreter. STATUS_FALSE after "WinExec error %d"
// or while an earlier background command runs (a direct start is still
// allowed then).
CommandStatus run_program(const char* command, bool direct);
// Starts the alarm popup by its full path with "pelrin " and the message.
CommandStatus run_popup(const char* message);

// Every slow tick: once the background command has ended, asks whether to
// read its log and, if so, queues its visit. Only between commands.
void shell_check();
bool shell_is_pending();
const char* shell_log_path();

// Back to the start state (for tests).
void run_program_reset();
