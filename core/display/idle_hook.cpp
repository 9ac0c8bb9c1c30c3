// The idle hook of the terminal contract (terminal.h): set by the core,
// called by the front end's key wait.
#include "core/display/terminal.h"

void (*idle_hook)() = nullptr;
