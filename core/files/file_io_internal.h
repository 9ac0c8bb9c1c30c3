// What the reading and writing halves of the file layer share: the single
// open file and the size of the blocks both move.
#pragma once

#include <cstdint>

constexpr long FIO_BLOCK_SIZE = 64 * 1024;

constexpr int FIO_CLOSED = 0;
constexpr int FIO_READING = 1;
constexpr int FIO_WRITING = 2;

extern int fio_mode;    // FIO_*
extern int fio_handle;  // the host handle while not FIO_CLOSED

// Writes out the buffered text; false when a write failed, now or before.
bool fio_output_flush();

// Frees the block that held lines longer than a read block.
void fio_input_release();
