// Turns what ncurses reads into the editor's key codes: the terminal's
// function keys onto the DOS codes 256-301, typed characters onto bytes.
#pragma once

#include <array>
#include <cwchar>

#include "core/base/key_codes.h"

struct KeyDecoder {
    // Codes that ncurses hands out at run time (the Control-arrow family
    // comes from extended terminfo names or from keys we define ourselves).
    struct Extra {
        int curses_code;
        KeyCode key;
    };
    std::array<Extra, 32> extra{};
    int extra_count = 0;
    bool utf8 = false;  // characters arrive as Unicode; map them back to bytes
};

// Registers with the current curses screen the keys its terminfo entry
// leaves out (the xterm forms of Control-arrows and modified F-keys) and
// keeps every single control byte a plain character, so C-h stays 8 even
// where the Backspace key sends it. Call after keypad() is on.
void key_decoder_setup(KeyDecoder* decoder, bool utf8);

// An ncurses key code (what wget_wch gives with KEY_CODE_YES) as a KeyCode,
// or -1 for a key the editor has no code for.
int decode_function_key(const KeyDecoder& decoder, int curses_code);
// A character read by wget_wch as a KeyCode, or -1.
int decode_character(const KeyDecoder& decoder, wint_t wc);
// The result of wget_wch (status and value) as a KeyCode, or -1.
int decode_input(const KeyDecoder& decoder, int status, wint_t value);
