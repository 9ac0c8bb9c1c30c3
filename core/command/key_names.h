// Printable key names ("C-x", "ESC", "Page-Up", "0200") and back: every
// front end shows and reads keys with these names.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/base/command.h"

// How many function keys have names, from code 256 on: Home .. FC10 (46)
// unless the front end names more (set_function_key_name_count).
extern int function_key_name_count;
// A front end whose keyboard has more function keys than the DOS one names
// the first `count` of 256-353 (98: all, 349 with the empty name); clamped
// to that range.
void set_function_key_name_count(int count);
// The name of function key `key`, or null for a code without one.
const char* function_key_name(KeyCode key);

// Writes the name of key into out (room for size bytes, terminated); returns
// the number of characters written.
int key_to_text(char* out, size_t size, KeyCode key);
// The function key named exactly `name`, or -1.
KeyCode key_by_name(const char* name);

// One key in the notation key_to_text writes, plus "M-" before any key for
// KEY_META: "a", "C-x", "RET", "SPC", "0200", "Page-Up", "M-f", "M-C-v".
// -1 for a text that names no key.
KeyCode parse_key(std::string_view token);
