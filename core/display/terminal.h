// The character-cell terminal as the core sees it: the screen size, the
// cursor variables, output operations, key input and the two key queues.
// The core never touches a screen or keyboard itself: these run the front
// end's operations (front_end.h) and add what every front end shares, so a
// front end writes none of it again.
#pragma once

#include <cstdint>

#include "core/base/screen.h"
#include "core/base/key_codes.h"

// Where the core believes the cursor stands: term_move sets both; the echo
// line and the redisplay add 1 to cursor_col for each byte they draw, and
// the echo line subtracts when it erases. term_putc leaves them alone.
extern int16_t cursor_row;
extern int16_t cursor_col;

constexpr int COLOR_TEXT = 1;
constexpr int COLOR_MODELINE = 2;
constexpr int COLOR_TOUCHED = 3;

// Opens the front end when it is closed, sets the screen size and starts
// both key queues afresh (a queue that cannot be made is a fatal error); a
// second call while open does nothing.
bool term_open();
bool term_close();
void term_move(int row, int col);
void term_putc(int c);
void term_clear_eol();
void term_clear_eop();
// Setting the colour already set does nothing.
void term_set_color(int color);
// Forgets the remembered colour so the next term_set_color takes effect.
void term_forget_color();
// Rows top..bottom move down / up by n. When top equals bottom the row is
// simply cleared: term_move(top, 0) and term_clear_eol.
void term_insert_lines(int top, int bottom, int n);
void term_delete_lines(int top, int bottom, int n);
void term_flush();
// The front end's alert, or "BEEP BEEP!" on the echo line where it has none.
void term_beep();

// The first key of kbdinput, else a key from the front end (which may block).
KeyCode term_getkey();
// True when the redisplay should give way to waiting input (front_typeahead).
bool term_typeahead();
// False at once while kbdinput holds a key; otherwise waits up to 2 seconds
// for one: true when none came (front_wait).
bool term_wait();
void term_pause(int n);
// Re-reads the screen size.
void term_resize();
[[noreturn]] void term_panic(const char* text);

// The key queues (key_queue.cpp).
bool kbd_init(int capacity);
void kbd_enqueue(KeyCode key);
void kbd_enqueue_string(const char* text);
bool kbd_dequeue(KeyCode* out);
void kbd_putback(KeyCode key);
void kbd_replay_putback();
void kbd_set_aside(bool discard);
int kbd_count();  // keys waiting in kbdinput
int kbd_capacity();
int kbd_putback_count();
