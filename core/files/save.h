// Writing buffers to files: save with a one-time backup, write under a new
// name, and the options for backups, timestamp checks and LF-only C files.
#pragma once

#include "core/base/command.h"
#include "core/files/file_io.h"
#include "core/text/records.h"

extern bool make_backups;
extern bool check_timestamps;
extern bool lf_only_for_c;

// The options every write of the buffer's text takes: LF alone between the
// lines of a C file while lf_only_for_c.
WriteOptions buffer_write_options(const Buffer* bp);
CommandStatus buffer_write_file(Buffer* bp, const char* name, WriteOptions options);
CommandStatus buffer_save(Buffer* bp);

// What save_some does with each changed buffer that has a file.
enum SaveSomeMode {
    SAVE_SOME_ASK,     // ask "Save file NAME" and save on y
    SAVE_SOME_FORGET,  // mark it unchanged without saving
    SAVE_SOME_CHECK,   // only report that one exists
};
enum SaveSomeResult {
    SAVE_SOME_DONE,     // everything saved, or nothing to save
    SAVE_SOME_UNSAVED,  // a buffer stayed unsaved
    SAVE_SOME_ABORTED,  // C-g at a question
};
SaveSomeResult save_some(SaveSomeMode mode);

CommandStatus save_buffer(int flags, int16_t n);
CommandStatus write_file(int flags, int16_t n);
CommandStatus make_backup_files(int flags, int16_t n);
CommandStatus toggle_check_file_timestamp(int flags, int16_t n);
CommandStatus toggle_just_write_newline(int flags, int16_t n);
