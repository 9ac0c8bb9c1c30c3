// Printable key names ("C-x", "ESC", "Page-Up", "0200") and back.
#pragma once

#include <cstddef>

#include "core/base/command.h"

// The front end's function-key names, from code 256 on.
extern const char* const* function_key_names;
extern int function_key_name_count;

// Writes the name of key into out (room for size bytes, terminated); returns
// the number of characters written.
int key_to_text(char* out, size_t size, KeyCode key);
// The function key named exactly `name`, or -1.
KeyCode key_by_name(const char* name);
