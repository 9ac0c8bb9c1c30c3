// Reading files into buffers and the commands that visit files.
#pragma once

#include "core/base/command.h"
#include "core/text/records.h"

constexpr int RELOAD_VIEW = 1;
constexpr int RELOAD_REREAD = 2;
constexpr int RELOAD_REVERT = 3;

// How a file's lines come into the current buffer.
enum ReadMode {
    READ_INSERT,  // at dot: the lines come in touched, the buffer keeps its file
    READ_VISIT,   // the buffer's text, named after the file; a log found for it is said
    READ_RELOAD,  // as READ_VISIT, but nothing is said of a log (re-read, revert)
};

// Reads the file at dot; unless READ_INSERT the buffer then visits it.
CommandStatus buffer_read_file(const char* name, ReadMode mode);
// Empties the current buffer and reads the file as its whole text
// (READ_VISIT or READ_RELOAD).
CommandStatus buffer_load_file(const char* name, ReadMode mode);
Buffer* buffer_for_file(const char* path);
void buffer_name_from_path(const char* path, char* out, int size);
bool file_changed_on_disk(const Buffer* bp);
void cmode_by_extension(Buffer* bp, const char* name);
CommandStatus reload_file(int kind);
CommandStatus visit_other_window(bool interactive);
// Reads a file prompt's reply and expands it; STATUS_TRUE with *path set.
CommandStatus ask_file_name(const char* prompt, const char* preset, const char** path);

CommandStatus find_file(int flags, int16_t n);
CommandStatus find_file_other_window(int flags, int16_t n);
CommandStatus efile(int flags, int16_t n);  // %-efile
CommandStatus insert_file(int flags, int16_t n);
CommandStatus view_file(int flags, int16_t n);
CommandStatus reread_file(int flags, int16_t n);
CommandStatus files_command(int flags, int16_t n);  // %-files
