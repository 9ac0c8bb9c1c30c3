// The in-memory terminal: the terminal operations on a 25 x 80 grid of
// characters and attributes, for tests and benchmarks of the core.
#pragma once

#include <cstdint>

namespace mem_term {

constexpr int ROWS = 25;
constexpr int COLS = 80;

char cell(int row, int col);
uint8_t attr(int row, int col);
int out_row();
int out_col();
int beeps();
long output_count();
void reset_output_count();
bool starved();
// The echo line as it stood when a command first asked for a key that was
// not queued (a prompt waiting for its reply).
const char* echo_when_starved();
void reset();
// From now on the idle hook runs before every n-th key a command asks for
// (0: never), as after a pause of the idle interval.
void set_idle_every(int n);

}  // namespace mem_term
