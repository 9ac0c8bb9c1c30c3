// The list file of incremental logs (morvax.inc in the home directory): one
// line " name " per file whose log holds text not in the file. Editors that
// share the home directory share the list: each run adds and removes only
// its own lines, under a lock (morvax.lck beside the list), and keeps the
// others' as they are. A line of a run still going is preceded by one that
// names the run and the log ("=run log"), which readers of lines " name "
// pass over; a run is known to be going by the lock it holds on its own
// file (morvax-<run>.run) from its first listed log until it ends. The lines
// of runs that ended without cleaning up stay until each file is dealt with
// (reverted, or overtaken by a save).
#pragma once

#include "core/text/records.h"

// The entries of the list: per entry its file name, its log name and the
// run that holds it (both empty when no running editor does), each ended by
// a NUL.
struct ListedNames {
    char* text;  // owned; null when the list is absent or empty
    long length;
    int count;
};

// Empty when the name would not fit in a file name.
void list_file_name(char* out, int size);
// The entries no other running editor holds: an absent or unreadable list
// gives none.
ListedNames read_log_list();
void free_listed_names(ListedNames* names);
bool names_file(const ListedNames& names, const char* file_name);
// The file name of the entry after `at` (start with null), or null after the
// last.
const char* next_listed_name(const ListedNames& names, const char* at);
// Another editor that is still running keeps its log under that name: it is
// neither written over nor deleted.
bool log_held_by_other_run(const char* log_name);

// Each start-up begins a run of its own (%-crash-check); the end of a
// normal run lets its mark go (cleanup_logs).
void begin_log_list_run();
void end_log_list_run();
// The entries of earlier runs: those no running editor holds, as nobody's.
ListedNames earlier_run_entries();
// An entry of an earlier run names the file.
bool earlier_run_listed(const char* file_name);
// This run dealt with the earlier runs' entries for the file: they go at the
// next rewrite.
void forget_earlier_name(const char* file_name);

// Held around choosing log names and writing logs, so that two editors never
// pick the same name; nests. False when the lock could not be had.
bool lock_log_list();
void unlock_log_list();

// Rewrites the list under the lock. A list that could not be written says
// "Can't write the recovery list %s" and is tried again at a later pause.
void rewrite_log_list();
// True while a rewrite that failed waits to be tried again.
bool log_list_due();
void remove_log_list();
