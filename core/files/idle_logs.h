// The incremental logs written while the user is idle: the core's idle hook
// (core/display/terminal.h), which the front end's key wait calls.
#pragma once

void write_logs_when_idle();
// The same at once, whatever the echo line shows, its messages kept off the
// screen (pending_logs_hook, core/display/front_end.h).
void write_pending_logs();
