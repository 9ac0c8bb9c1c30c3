// What the front end's checks under Wine share: counted checks whose
// failures are printed, the message pump, and kbdinput read back as text.
#pragma once

#include <string>

struct CheckCounts {
    int checks;
    int failures;
};

extern CheckCounts check_counts;

void check(bool ok, const std::string& what);

// Handles messages until none but the timer's has come for `quiet_ms`.
void pump(int quiet_ms = 120);

// kbdinput as typed text, the named-command key shown as "|".
std::string drain_text();
