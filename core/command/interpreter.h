// The command interpreter, which each front end starts for the core.
#pragma once

// Runs the program `name` (a path in either the editor's form, c:\bin\sh, or
// the host's, /bin/sh) with the single argument word "COMMAND.COM", and waits
// for it to end. The terminal is already closed; the child gets the default
// signal dispositions and the terminal as its foreground, and the editor
// ignores interrupt and quit meanwhile. Returns the exit status, or
// INTERPRETER_NOT_STARTED when the program could not be started.
constexpr int INTERPRETER_NOT_STARTED = -1;
int host_run_interpreter(const char* name);
