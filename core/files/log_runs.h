// The editors that share a home directory's list of incremental logs: each
// start-up is a run with a name of its own, marked as going by a lock on
// its own file in the home directory, and the lock that guards the list.
#pragma once

constexpr int RUN_NAME_SIZE = 17;

// "<home>\<base>", folded; empty when it would not fit in a path.
void home_file_name(const char* base, char* out, int size);

// This run's name ("" until one is made).
const char* this_run();
void begin_run();
// Takes this run's mark, once; false when it cannot be had (the run's lines
// are then listed as nobody's).
bool hold_this_run();
// Lets the mark go and removes its file.
void end_run();
// Another run holds its mark: it is still going. A name that is no run's,
// or this run's own, is not.
bool other_run_going(const char* run);
