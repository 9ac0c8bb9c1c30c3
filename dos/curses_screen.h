// What the front end's output, input and life-cycle parts share. curses
// sets the terminal up, reads and decodes its keys (through a pad that is
// never drawn on) and gives it back; the output goes straight to the
// terminal (screen_output.cpp), 25 x 80 at the top left, as much of it as
// fits.
#pragma once

#include <curses.h>

#include <csignal>
#include <cstdio>

#include "dos/key_decode.h"

constexpr int DOS_ROWS = 25;
constexpr int DOS_COLS = 80;

struct CursesScreen {
    SCREEN* screen = nullptr;  // created at the first term_open, kept for reopening
    WINDOW* pad = nullptr;     // for key input only
    bool open = false;         // in program mode: between term_open and term_close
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
inline bool terminal_resized() {
    return resize_pending != 0;
}
// Sends what was drawn, with the cursor where the core believes it is.
void screen_show();
// Draws the whole terminal again as it should show (after a resize or a
// reopen), at the size the terminal has now.
void screen_repaint();
// Whether the terminal's size differs from the one last drawn at.
bool screen_size_changed();
// Chooses what each byte looks like in the current locale.
void screen_choose_glyphs(bool utf8);
// A cell of the screen as the terminal was told to show it.
struct ScreenCell {
    wchar_t glyph;
    bool reverse;
};
ScreenCell screen_cell(int row, int col);
// The screen as curses leaves it when it first takes the terminal: blank.
void screen_start();
// Sends everything still gathered, in normal video, before curses takes the
// terminal back.
void screen_hand_back();
// The terminal's cursor and attribute are no longer known (curses moved
// it, or a child program ran).
void screen_forget_terminal();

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
