// Commands on whole buffers and the buffer list.
#pragma once

#include "core/base/command.h"

CommandStatus switch_to_buffer(int flags, int16_t n);
CommandStatus switch_to_buffer_other_window(int flags, int16_t n);
CommandStatus insert_buffer(int flags, int16_t n);
CommandStatus kill_buffer(int flags, int16_t n);
CommandStatus save_some_buffers(int flags, int16_t n);
CommandStatus list_buffers(int flags, int16_t n);
CommandStatus show_filename(int flags, int16_t n);
CommandStatus toggle_modified_state(int flags, int16_t n);
CommandStatus toggle_read_only(int flags, int16_t n);
// The buffer list's own keys: s, k and u on the cursor line.
CommandStatus blist_save(int flags, int16_t n);
CommandStatus blist_kill(int flags, int16_t n);
CommandStatus blist_show(int flags, int16_t n);
// Rebuilds the buffer list if a window shows it.
void refresh_buffer_lists();
