// The incremental logs written while the user is idle: the core's idle hook
// (core/display/terminal.h), which the front end's key wait calls.
#pragma once

void write_logs_when_idle();
