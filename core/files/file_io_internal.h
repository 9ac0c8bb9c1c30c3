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

// The next whole line in the layer's own storage, valid until the next read
// or close: FS_OK / FS_EOF with *text and *length set, FS_ERROR after a
// message. Spares the copy fio_read_long_line makes for its caller.
int fio_read_line_view(const unsigned char** text, int32_t* length);
