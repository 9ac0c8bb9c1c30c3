// The in-memory terminal: the terminal operations on a 25 x 80 grid of
// characters and attributes, for tests and benchmarks of the core.
#pragma once

#include <cstdint>

#include "core/base/key_codes.h"

namespace mem_term {

constexpr int ROWS = 25;
constexpr int COLS = 80;

char cell(int row, int col);
uint8_t attr(int row, int col);
int out_row();
int out_col();
int beeps();
// Whether a beep sounds (the default) or, as on the DOS screen, the core
// writes "BEEP BEEP!" on the echo line instead.
void set_beep_sound(bool sounds);
long output_count();
void reset_output_count();
bool starved();
// The echo line as it stood when a command first asked for a key that was
// not queued (a prompt waiting for its reply).
const char* echo_when_starved();
// term_pause calls, and the cursor's place at the last one (a blink).
int pauses();
int pause_row();
int pause_col();
// term_close calls, and whether the terminal is open now.
int closes();
bool is_opened();
void reset();

// The keyboard: keys typed "at the terminal" instead of into kbdinput. The
// core gets them from front_getkey once kbdinput is empty, one at a time as
// a command asks; a key typed after a pause makes front_getkey run the idle
// hook first, as the terminal's wait does after the idle interval.
void keyboard_type(KeyCode key, bool after_pause);
int keyboard_count();

}  // namespace mem_term
