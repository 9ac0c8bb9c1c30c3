// The list file of incremental logs (morvax.inc in the home directory): one
// line " name " per file whose log holds text not in the file. It names the
// logs of this run's buffers and, until each is dealt with (reverted, or
// overtaken by a save), those an earlier run left behind.
#pragma once

#include "core/text/records.h"

// The names the list file holds, one after another, each ended by a NUL.
struct ListedNames {
    char* text;  // owned; null when the list is absent or empty
    long length;
    int count;
};

// Empty when the name would not fit in a file name.
void list_file_name(char* out, int size);
// Reads the list file; an absent or unreadable list gives no names.
ListedNames read_log_list();
void free_listed_names(ListedNames* names);
bool names_file(const ListedNames& names, const char* file_name);
// The name after `at` (start with null), or null after the last.
const char* next_listed_name(const ListedNames& names, const char* at);

// The earlier run's part of the list: taken from the list file at start-up
// (%-crash-check), or at the first rewrite; names leave it as this run
// deals with them.
void take_earlier_log_list();
bool earlier_run_listed(const char* file_name);
void forget_earlier_name(const char* file_name);

void rewrite_log_list();
void remove_log_list();
