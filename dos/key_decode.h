// Turns the bytes the terminal sends into the editor's key codes: the
// terminal's function keys (the key strings of its terminfo entry, and the
// xterm forms tmux sends whatever the entry says) onto the DOS codes
// 256-301, typed characters onto bytes. Pure: the bytes come from the key
// reader (key_input.cpp), which also decides when no more will come.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/base/key_codes.h"

// One key string and what it gives; key -1: a key the editor has no code
// for, read whole and skipped.
struct KeyString {
    char bytes[23];
    uint8_t length;
    int16_t key;
};

struct KeyTable {
    std::array<KeyString, 400> entries{};
    int count = 0;
    std::array<bool, 256> starts{};  // a byte that begins some key string
    bool utf8 = false;               // characters arrive as UTF-8; map them back to bytes
};

// What the bytes at the front of the input are.
struct KeyRead {
    int key;     // a KeyCode, or -1 for bytes without one (skipped)
    int length;  // bytes taken; 0: more bytes are needed to tell
};

// Builds the table from the terminal set up last (setupterm): every key
// string of its entry, then the forms it leaves out. Single control bytes
// stay plain characters, so C-h stays 8 even where the Backspace key sends
// it.
void key_table_load(KeyTable* table, bool utf8);
// Adds a key string unless the table has it already (the first one stays).
void key_table_add(KeyTable* table, std::string_view bytes, int key);

// Decodes the key at the front of bytes[0..count) (count > 0). With
// `final` false, a proper prefix of a key string (or of a UTF-8 character)
// asks for more (length 0); with `final` true (the escape delay ran out),
// it gives the longest key string it holds whole, or its first byte alone.
KeyRead key_decode(const KeyTable& table, const unsigned char* bytes, int count, bool final);
