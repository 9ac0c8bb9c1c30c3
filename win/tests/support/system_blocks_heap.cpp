/*
 * Serves system blocks from the C heap, 16-byte aligned, and counts blocks out and back. A test
 * can cap how many more requests succeed; after that each request returns null.
 */
#include "win/tests/support/system_blocks_heap.h"

#include <cstdint>
#include <cstdlib>

#include "win/memory/system_blocks.h"

namespace {

int live_blocks = 0;
int successes_left = -1;

}  // namespace

namespace test_system_blocks {

int live() {
    return live_blocks;
}
void fail_after(int n) {
    successes_left = n;
}

}  // namespace test_system_blocks

void* system_block_alloc(size_t bytes) {
    if (successes_left == 0) return nullptr;
    if (successes_left > 0) --successes_left;
    if (bytes > SIZE_MAX - 16) return nullptr;
    // aligned_alloc wants a size that is a multiple of the alignment, so 20 bytes asks for 32; the
    // check above keeps that rounding from wrapping.
    void* block = std::aligned_alloc(16, (bytes + 15) & ~size_t(15));
    if (block) ++live_blocks;
    return block;
}

void system_block_free(void* block) {
    if (!block) return;
    --live_blocks;
    std::free(block);
}
