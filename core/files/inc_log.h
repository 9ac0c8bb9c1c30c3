// Incremental save logs (a full copy of a changed buffer next to its file),
// their list file in the home directory, and recovery after a crash.
#pragma once

#include "core/base/command.h"
#include "core/text/records.h"

void make_log_name(Buffer* bp);
// Empty when the name would not fit in a file name.
void list_file_name(char* out, int size);
void write_incremental_logs();
void rewrite_log_list();
void remove_log_list();
void cleanup_logs();

CommandStatus crash_check(int flags, int16_t n);  // %-crash-check
CommandStatus revert_to_incremental(int flags, int16_t n);
