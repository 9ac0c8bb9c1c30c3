// Emptying, deleting and showing whole buffers: what the file, listing and
// buffer commands share.
#pragma once

#include <cstdint>

#include "core/base/command.h"
#include "core/text/records.h"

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
