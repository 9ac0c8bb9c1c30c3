// Finding, creating and showing buffers.
#pragma once

#include <cstdint>

#include "core/base/command.h"
#include "core/text/records.h"

// Looks the name up (exact, case-sensitive); creates an empty buffer when
// asked. Null when absent and not created, or after an allocation failure.
Buffer* find_buffer(const char* name, bool create);
// Puts bp into wp, saving the old buffer's dot and mark.
bool display_buffer(Buffer* bp, Window* wp, uint16_t window_flags);
// Frees a buffer's lines, name, undo record and record; the caller has
// already unlinked it and moved every window off it.
void free_buffer_storage(Buffer* bp);

// Empties bp (asking "Buffer modified; kill anyway" when it is changed);
// the file name, log name, name and modes stay.
CommandStatus clear_buffer(Buffer* bp);
// Deletes bp, showing a replacement in its windows.
CommandStatus delete_buffer(Buffer* bp);
// Appends a line at the end of bp (a listing buffer); null when refused.
Line* buffer_add_line(Buffer* bp, const char* text);
// Makes bp visible without changing the current window: a window showing
// it, or the window after the current one (a split of the only window).
Window* reveal_buffer(Buffer* bp);
bool reveal_buffer_at_top(Buffer* bp);
void refresh_buffer_lists();
// 0 everything saved or nothing to save, 1 a buffer stayed unsaved, 2 aborted.
int save_some(int mode);
// Number of characters, one per line end except after the last line.
int64_t buffer_size(const Buffer* bp);
