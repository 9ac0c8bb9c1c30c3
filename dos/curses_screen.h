// The curses side of the front end, shared by its output, input and
// life-cycle parts. The editor draws into a 25 x 80 pad; the terminal shows
// as much of it as fits, at the top left.
#pragma once

#include <curses.h>

#include <csignal>
#include <cstdio>

#include "dos/key_decode.h"

constexpr int DOS_ROWS = 25;
constexpr int DOS_COLS = 80;

struct CursesScreen {
    SCREEN* screen = nullptr;  // created at the first term_open, kept for reopening
    WINDOW* pad = nullptr;
    bool open = false;  // in program mode: between term_open and term_close
    bool utf8 = false;
    KeyDecoder keys;
    std::FILE* in = stdin;
    std::FILE* out = stdout;
};
extern CursesScreen curses_screen;

// The streams the terminal runs on; tests point them at a pseudo-terminal
// before the first term_open.
void dos_terminal_use_files(std::FILE* in, std::FILE* out);

// Set by SIGWINCH (before curses' own handler runs), cleared once curses
// has reported the resize: a resize that curses has yet to act on.
extern volatile std::sig_atomic_t resize_pending;
inline bool terminal_resized() { return resize_pending != 0; }
// Shows the pad, with the cursor where the core believes it is.
void screen_show();
// Sends insert-character for rows where text was typed in front of other
// text, so that curses does not rewrite the rest of the row.
void send_row_insertions();
// Redraws the whole terminal from the pad (after a resize or a reopen).
void screen_repaint();
// Chooses what each byte looks like in the current locale.
void screen_choose_glyphs(bool utf8);

// Gives the terminal back to the shell; safe to call at any time, any number
// of times (the one exit path for normal exit, panics and signals).
void restore_terminal();
// Installs the handlers that restore the terminal on the way out.
void install_signal_handlers();
// Set by SIGHUP/SIGTERM, acted on while waiting for a key.
extern volatile std::sig_atomic_t stop_signal;
// The terminal is gone or we were told to stop: this is where the
// crash-recovery logs are to be written before the program ends.
[[noreturn]] void end_after_stop_signal(int sig);
