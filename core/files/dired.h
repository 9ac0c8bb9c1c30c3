// Directory listings in buffers and the directory editor.
#pragma once

#include "core/base/command.h"
#include "core/text/records.h"

void list_directory(Buffer* bp, const char* path);
Buffer* make_dired_buffer(const char* name);
CommandStatus dired_file_at_dot(char* out, int size);
Buffer* dired_visit();

CommandStatus dired(int flags, int16_t n);
CommandStatus dired_find_file(int flags, int16_t n);  // %-dired-find-file
CommandStatus dired_view(int flags, int16_t n);       // %-dired-view
