// The character-cell terminal that each front end provides: the screen size,
// the cursor variables, output operations, key input and the two key queues.
// The core never touches a screen or keyboard itself.
#pragma once

#include <cstdint>

#include "core/command/command.h"

extern int16_t screen_rows;  // echo line included
extern int16_t screen_cols;
extern int16_t cursor_row;   // row given to the last term_move
extern int16_t cursor_col;   // column of the core's idea of the cursor

constexpr int COLOR_TEXT = 1;
constexpr int COLOR_MODELINE = 2;
constexpr int COLOR_TOUCHED = 3;

bool term_open();
bool term_close();
void term_move(int row, int col);
void term_putc(int c);
void term_puts(const char* text);
void term_clear_eol();
void term_clear_eop();
void term_set_color(int color);
// Forgets the remembered colour so the next term_set_color takes effect.
void term_forget_color();
void term_insert_lines(int top, int bottom, int n);
void term_delete_lines(int top, int bottom, int n);
void term_flush(bool force);
void term_beep();

// Waits for the next key. Each time IDLE_INTERVAL_MS pass without one, the
// wait calls idle_hook (when set) and goes on waiting; the hook never reads
// keys, and may write files and the echo line, so the front end shows the
// screen again after it.
KeyCode term_getkey();
constexpr int IDLE_INTERVAL_MS = 49 * 130;  // 49 ticks of 130 ms, about 6.4 s
extern void (*idle_hook)();
bool term_typeahead();
bool term_wait();
void term_pause(int n);
void term_resize();
[[noreturn]] void term_panic(const char* text);

// The key queues, the same for every front end (key_queue.cpp).
bool kbd_init(int capacity);
void kbd_enqueue(KeyCode key);
void kbd_enqueue_string(const char* text);
bool kbd_dequeue(KeyCode* out);
void kbd_putback(KeyCode key);
void kbd_replay_putback();
void kbd_set_aside(bool discard);
int kbd_count();       // keys waiting in kbdinput
int kbd_capacity();
int kbd_putback_count();
