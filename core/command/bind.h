// Binding keys, running command lines (the startup-file language) and
// loading files of command lines.
#pragma once

#include "core/base/command.h"
#include "core/command/keymap.h"

CommandStatus bind_key_interactive(Keymap* map, const char* prompt, bool unbind);
CommandStatus bind_key_sequence(Keymap* map, const char* name, const KeyCode* keys, int count);
CommandStatus run_command_line(const char* line);
CommandStatus load_file(const char* name);
// Reads keys without echo up to a SPC into buf; false (after reading the
// whole word) when it does not fit in size - 1 characters.
bool read_queued_word(char* buf, int size);

CommandStatus global_set_key(int flags, int16_t n);
CommandStatus local_set_key(int flags, int16_t n);
CommandStatus global_unset_key(int flags, int16_t n);
CommandStatus local_unset_key(int flags, int16_t n);
CommandStatus define_key(int flags, int16_t n);
CommandStatus eval_expression(int flags, int16_t n);
CommandStatus load_buffer(int flags, int16_t n);
CommandStatus load_file_command(int flags, int16_t n);  // load-file
