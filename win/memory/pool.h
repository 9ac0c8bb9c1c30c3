// The pool under the guarded allocator. Requests below POOL_SMALL_LIMIT
// bytes are carved out of chunks of POOL_BLOCK_SPACE bytes taken from the
// system; larger ones get a system block of their own.
//
// Small blocks carry a signed 16-bit size tag at their start and the same
// value in their last two bytes: positive while free, negative while in use,
// the magnitude the whole block's size (a multiple of 16, at least
// POOL_MIN_BLOCK). An in-use block hands out the address directly after its
// head tag. A free block keeps the next and previous links of the circular
// free list 8 bytes in, leaving the 6 bytes after its head tag as the
// guarded allocator wrote them (its released mark stays readable). Each chunk's block space lies
// between two 4-byte sentinels tagged -4, which are never free, so merges
// stay inside their chunk. Free blocks are merged with free neighbours at
// once, and a chunk that is wholly free again goes back to the system.
//
// Addresses handed out lie 6 bytes before a multiple of 16 (every block of a
// chunk starts 8 bytes past one), so that the guarded allocator's caller,
// behind its 6-byte front guard and size, gets 16-byte aligned memory.
//
// Chunks are found by address: the pool keeps their start addresses in
// order, so a released address inside one is a small block and any other a
// large one.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t POOL_SMALL_LIMIT = 1024;  // requests from here on are large
constexpr size_t POOL_BLOCK_SPACE = 8192;  // small blocks of one chunk
constexpr size_t POOL_MIN_BLOCK = 32;      // two tags, 6 kept bytes and two links, rounded to 16
constexpr size_t POOL_LARGE_HEAD = 10;     // before a large block's address

// True when a pool exists afterwards; pool_alloc and pool_free make one
// themselves while none exists (without reopening a closed pool).
bool pool_init();
// n bytes (see above for the address); null when the system has no more.
void* pool_alloc(size_t n);
// Returns an address of pool_alloc.
void pool_free(void* p);
// Returns every chunk to the system; the program has no pool afterwards.
// Large blocks stay until the process ends. Nothing allocated before may be
// used after it, and releases are ignored from then on (destructors of
// static records run later) until pool_init opens the pool again.
void pool_release_all();
bool pool_is_closed();

// What the pool holds, for tests and the benchmark.
struct PoolCounts {
    int32_t chunks;       // chunks taken from the system and not returned
    int32_t free_blocks;  // small blocks on the free list
    size_t free_bytes;    // their sizes added up
};
PoolCounts pool_counts();
// The whole block size of a live small block (tags included), 0 for an
// address outside every chunk.
size_t pool_block_size(const void* p);
