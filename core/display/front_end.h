// The front-end contract: the operations every front end (the terminfo
// terminal of morvax-dos, the window of morvax, the in-memory terminal of the
// tests) implements, and nothing else. The core reaches them only through
// terminal.h, which adds what every front end shares: the key queues and
// their order, the size and cursor variables, the remembered colour, the
// one-row rule of the line moves and the beep message. A front end includes
// this header and terminal.h, implements every front_ function once, in its
// own folder, and links with the core.
//
// The screen is a grid of rows x columns of character cells, row 0 at the
// top, column 0 at the left; the last row is the echo line. Every byte the
// core draws is one cell: 32-126 as themselves, the others as code page 437
// shows them (core/display/cp437.h). The core never sends other control
// bytes than the two term_putc names below.
//
// The output position is where the next front_putc draws. It is the front
// end's own: front_move sets it, front_putc advances it; the core keeps its
// own idea of the cursor in cursor_row / cursor_col (terminal.h).
#pragma once

#include <cstdint>

#include "core/base/key_codes.h"

struct ScreenSize {
    int16_t rows;  // echo line included
    int16_t cols;
};

// Life cycle.

// Takes the screen and keyboard for the editor: called by term_open when the
// terminal is closed, at start-up and again after front_close (a child
// program ran). A front end that cannot do so reports why and ends the
// program. The core starts both key queues afresh after each call.
void front_open();
// Gives the screen back (term_close, or before a child program runs).
void front_close();
// The screen size now: read by term_open and term_resize into screen_rows /
// screen_cols. The terminal build's screen is 25 x 80, or fewer rows on a
// lower terminal; a front end whose size changes while the editor runs
// queues redraw-display so that the core takes the new size in.
ScreenSize front_screen_size();
// How many keys each key queue holds (512 on the DOS screen).
int front_key_queue_capacity();

// Output. None of these changes cursor_row / cursor_col.

// Sets the output position to the cell, and the visible cursor with it.
void front_move(int row, int col);
// Backspace (8): the output position moves one column left when it is at
// column 2 or beyond; at columns 0 and 1 nothing happens. Carriage return
// (13): to column 0 of the same row. Any other byte: drawn at the output
// position in the current colour; the position then moves one column right,
// or to column 0 of the next row when it was in the last column. A cell
// outside the screen is not drawn.
void front_putc(int c);
// Clears from the output position to the end of its row, in the current
// colour; the output position does not move.
void front_clear_eol();
// Clears every row from the cursor's row (whole rows) to the bottom. The
// core calls it after term_move(0, 0) to wipe the screen, which may be taken
// as a sign that the screen cannot be trusted.
void front_clear_eop();
// Following output uses this colour: COLOR_TEXT (light grey on black),
// COLOR_MODELINE (inverse), or COLOR_TOUCHED, which keeps the attribute it
// finds (whatever the last of the other two set). Called only when the
// colour changes (term_set_color remembers it).
void front_set_color(int color);
// Rows top..bottom move down (insert) or up (delete) by n; n blank rows in
// normal video appear at top (insert) or bottom (delete); rows pushed past
// the band are lost. Called only with top < bottom (term_insert_lines
// clears a one-row band itself). A window front end whose redisplay never
// asks for them may leave them empty.
void front_insert_lines(int top, int bottom, int n);
void front_delete_lines(int top, int bottom, int n);
// Everything written so far is on the screen, with the visible cursor at
// cursor_row / cursor_col.
void front_flush();
// Sounds the front end's own alert and returns true; a front end without one
// returns false and the core writes "BEEP BEEP!" on the echo line instead
// (the DOS screen and the in-memory terminal).
bool front_beep();

// Input and timing. The core reads its own queue (kbdinput) first: these are
// called only when it is empty. front_getkey, front_wait and front_pause may
// block; a window front end handles its messages meanwhile (keys typed go on
// kbdinput through kbd_enqueue; a paint repaints from the front end's own
// grid of cells, never by calling back into the core's redisplay).

// Blocks until the user types a key and returns it; a key read ahead by
// front_typeahead or front_wait comes first. Each time IDLE_INTERVAL_MS
// pass without a key, it calls idle_hook (when the core has set it) and then
// shows the screen again and goes on waiting: the core's idle-time work,
// which reads no keys, may write files and draw, and never runs a command.
// A window front end may call it from its timer instead, between messages.
KeyCode front_getkey();
constexpr int IDLE_INTERVAL_MS = 49 * 130;  // 49 ticks of 130 ms, about 6.4 s
extern void (*idle_hook)();
// Writes the incremental logs that are due at once, keeping its messages off
// the screen: set by the core, called before the editor hands the terminal
// to another program and waits for it, where no idle pause comes.
extern void (*pending_logs_hook)();
// True when the redisplay should stop at once because more input is
// waiting (DOS: a key at the keyboard, which is read ahead and consumed
// here, to be returned by the next front_getkey; a window: a paint or a size
// change pending). Must not block.
bool front_typeahead();
// Waits up to 2 seconds for a key without giving it to the core: true when
// the time ran out with nothing typed, false as soon as a key is waiting (a
// key read to find out is kept for the next front_getkey). A front end may
// return false at once; then unfinished key sequences are never echoed.
bool front_wait();
// Waits about n half-seconds with nothing drawn, showing what was written.
void front_pause(int n);

// Reports an internal error (the text alone, for a person to read) where it
// can still be seen once the screen is given back, and ends the program
// with exit status 1.
[[noreturn]] void front_panic(const char* text);
