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

// Number of characters, one per line end except after the last line.
int64_t buffer_size(const Buffer* bp);
