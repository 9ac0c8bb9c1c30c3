// What the front end's output, input and life-cycle parts share. The
// terminal is driven directly: its terminfo entry gives the control strings
// (term_caps.h) and the key strings (key_decode.h); the tty is put in raw
// mode by this front end and given back as it was found. The output goes
// to the terminal as it comes (screen_output.cpp), 25 x 80 at the top left,
// or as many rows as a smaller terminal has; wider than the terminal, it is
// clipped.
#pragma once

#include <termios.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "dos/key_decode.h"

constexpr int DOS_ROWS = 25;
constexpr int DOS_COLS = 80;
// The fewest rows the editor works in: a text row, its mode line and the
// echo line. Fewer, and the start is refused.
constexpr int DOS_MIN_ROWS = 3;

// The rows the editor uses on a terminal of this many: all of them up to
// the DOS screen's 25; a terminal smaller than the least is clipped.
inline int dos_rows_for(int terminal_rows) {
    return std::clamp(terminal_rows, DOS_MIN_ROWS, DOS_ROWS);
}

struct DosTty {
    bool set_up = false;  // the terminal type was read (first term_open)
    bool open = false;    // in program mode: between term_open and term_close
    bool utf8 = false;
    termios shell_modes{};    // as the tty was found, restored on every way out
    termios program_modes{};  // raw: every key arrives as bytes
    KeyTable keys;
    int escape_delay_ms = 0;  // how long a lone ESC waits for the rest of a key string
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    int in_fd = 0;  // theirs, looked up once: every key reads and writes
    int out_fd = 1;
};
extern DosTty dos_tty;

// The streams the terminal runs on; tests point them at a pseudo-terminal
// before the first term_open.
void dos_terminal_use_files(std::FILE* in, std::FILE* out);

// Set by SIGWINCH, cleared once the key reader has drawn the screen again.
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
// The terminal's size as it says now.
void read_terminal_size(int* rows, int* cols);
// Chooses what each byte looks like in the current locale.
void screen_choose_glyphs(bool utf8);
// A cell of the screen as the terminal was told to show it.
struct ScreenCell {
    wchar_t glyph;
    bool reverse;
};
ScreenCell screen_cell(int row, int col);
// The core draws on this many rows from now on.
void screen_use_rows(int rows);
// The screen as it is right after the front end cleared it: blank.
void screen_start();
// Sends everything still gathered, in normal video, before the terminal is
// given back.
void screen_hand_back();
// The terminal's cursor and attribute are no longer known (a child program
// ran).
void screen_forget_terminal();

// Gives the terminal back to the shell; safe to call at any time, any number
// of times, from a signal handler too (the one exit path for normal exit,
// panics and signals).
void restore_terminal();
// Installs the handlers that restore the terminal on the way out and wake
// the key wait.
void install_signal_handlers();
// The read end of the pipe the signal handlers write to: readable once a
// resize or a stop signal came, so the key wait can sleep on it with the
// terminal and never miss one. Emptied by drain_wake_pipe.
int wake_pipe_fd();
void drain_wake_pipe();
// Set by SIGTSTP from outside; suspend_editor gives the terminal back,
// stops, and takes the terminal again when continued.
extern volatile std::sig_atomic_t suspend_pending;
void suspend_editor();
// Set by SIGHUP/SIGTERM, acted on while waiting for a key.
extern volatile std::sig_atomic_t stop_signal;
// The terminal is gone or we were told to stop: this is where the
// crash-recovery logs are to be written before the program ends.
[[noreturn]] void end_after_stop_signal(int sig);
