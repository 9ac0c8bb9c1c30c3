// Incremental save logs (a full copy of a changed buffer next to its file),
// their list file in the home directory, and recovery after a crash.
#pragma once

#include "core/base/command.h"
#include "core/files/log_list.h"
#include "core/text/records.h"

// The name for the buffer's next log (core/files/log_names.h).
void make_log_name(Buffer* bp);
void write_incremental_logs();
// The same while the echo line is not ours to use: a log that cannot be
// written stays pending, to be tried again when its failure can be shown.
// True when any buffer was handled.
bool write_incremental_logs_aside();
// Deletes this run's logs and keeps in the list only what other editors
// still running list, and what an earlier run left and this one has not
// dealt with.
void cleanup_logs();
// After a save of a file that has no log of this run: the log an earlier
// run left for it is overtaken, so it goes, and so does its line.
void drop_earlier_log(Buffer* bp);

CommandStatus crash_check(int flags, int16_t n);  // %-crash-check
CommandStatus revert_to_incremental(int flags, int16_t n);
