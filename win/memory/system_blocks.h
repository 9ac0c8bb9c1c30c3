// Where the pool gets its memory: whole blocks from the system. The program
// takes them with GlobalAlloc (system_blocks_win32.cpp); the native tests
// take them from the C heap and count them.
#pragma once

#include <cstddef>

// A block of at least `bytes` bytes whose address is a multiple of 16;
// null when the system has none.
void* system_block_alloc(size_t bytes);
// Returns a block of system_block_alloc.
void system_block_free(void* block);
