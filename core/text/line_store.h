// Storage for line records. A large file is mostly short lines, so a general
// allocator's per-block header and rounding cost a third of the text again.
// Blocks up to LINE_STORE_SMALL_MAX bytes come from size classes 4 bytes apart,
// carved from large chunks and recycled through a free list per class; the
// free list lives in the freed blocks themselves. Larger blocks go to the heap.
#pragma once

#include <cstdint>

constexpr int64_t LINE_STORE_SMALL_MAX = 1024;
constexpr int64_t LINE_STORE_CHUNK = (int64_t(1) << 20) - 64;  // leaves the heap room in 1 MiB

// A 4-byte aligned block of bytes (a multiple of 4, at least 8), contents
// undefined; null when memory ran out. Small blocks follow one another in
// the order taken while no block of their size has been given back.
void* line_store_take(int64_t bytes);
// Returns a block taken with the same byte count.
void line_store_give(void* block, int64_t bytes);

// Blocks taken and not given back, small and large.
int64_t line_store_live();
// Chunks held for small blocks.
int32_t line_store_chunks();
// Frees every chunk when no block is live and answers true; otherwise keeps
// them and answers false. Tests use it to start from nothing.
bool line_store_release_chunks();
