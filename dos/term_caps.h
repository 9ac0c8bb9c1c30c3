// The terminal's own control strings, read once from its terminfo entry
// when the terminal is first opened. The output path writes the core's
// operations with these straight to the terminal; a capability the
// terminal lacks is null, and the output path then takes a slower way that
// needs only cursor addressing.
#pragma once

// Named by their terminfo names; null where the terminal lacks one.
struct TermCaps {
    const char* cup = nullptr;    // absolute move (required)
    const char* clear = nullptr;  // whole screen, cursor home
    const char* el = nullptr;     // clear to end of line
    const char* ed = nullptr;     // clear to end of screen
    const char* csr = nullptr;    // scrolling region
    const char* il1 = nullptr;    // insert line / lines
    const char* il = nullptr;
    const char* dl1 = nullptr;  // delete line / lines
    const char* dl = nullptr;
    const char* ind = nullptr;   // scroll up at the bottom of the region
    const char* ri = nullptr;    // scroll down at its top
    const char* ich1 = nullptr;  // insert blank cell / cells
    const char* ich = nullptr;
    const char* rev = nullptr;   // reverse video (else standout)
    const char* sgr0 = nullptr;  // all attributes off (else end standout)
    const char* cr = nullptr;    // to column 0
    const char* cub1 = nullptr;  // one cell left, right, up
    const char* cuf1 = nullptr;
    const char* cuu1 = nullptr;
    const char* cub = nullptr;  // n cells left, right
    const char* cuf = nullptr;
    const char* hpa = nullptr;   // to a column of the same row
    const char* home = nullptr;  // to the top left cell
    bool am = false;             // writing the last column wraps
    bool xenl = false;           // ... but only when the next cell is written
    bool msgr = false;           // moving in reverse video is safe
};

extern TermCaps term_caps;

// Reads the capabilities of the terminal set up last (setupterm).
void term_caps_load();

// Whether the terminal can insert blank cells into a row without an
// insert mode.
inline bool term_can_insert_chars() {
    return term_caps.cup != nullptr && (term_caps.ich != nullptr || term_caps.ich1 != nullptr);
}
