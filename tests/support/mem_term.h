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
// The key returned when a command asks for a key and none is queued.
void reset();

}  // namespace mem_term
