// The idle hooks of the front-end contract (front_end.h): set by the core,
// called by the front end's key wait.
#include "core/display/front_end.h"

void (*idle_hook)() = nullptr;
void (*pending_logs_hook)() = nullptr;
