// Linked as morvax.exe is and run under Wine: C++ new and delete and the
// core's own allocations land in the guarded pool on the system's global
// memory, while the C run time keeps its own heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/memory.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "win/memory/guarded.h"
#include "win/memory/pool.h"

namespace {

// The block's head, by address: the compiler sees no object in front of p.
const unsigned char* head_of(const void* p) {
    return reinterpret_cast<const unsigned char*>(reinterpret_cast<uintptr_t>(p) - GUARD_FRONT);
}
uint16_t front_guard(const void* p) {
    uint16_t w;
    std::memcpy(&w, head_of(p), sizeof w);
    return w;
}
uint32_t stored_size(const void* p) {
    uint32_t n;
    std::memcpy(&n, head_of(p) + 2, sizeof n);
    return n;
}
bool in_a_chunk(const void* p) {
    return pool_block_size(head_of(p)) != 0;
}
bool aligned(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % 16 == 0;
}

}  // namespace

TEST(GuardedHeap, NewAndDeleteUseTheGuardedPool) {
    char* small = new char[40];
    EXPECT_EQ(front_guard(small), GUARD_LIVE);
    EXPECT_EQ(stored_size(small), 40u);
    EXPECT_TRUE(in_a_chunk(small));
    EXPECT_TRUE(aligned(small));
    const std::vector<int> numbers(3000, 7);  // 12,000 bytes: a block of its own
    EXPECT_EQ(front_guard(numbers.data()), GUARD_LIVE);
    EXPECT_EQ(stored_size(numbers.data()), 12000u);
    EXPECT_FALSE(in_a_chunk(numbers.data()));
    EXPECT_TRUE(aligned(numbers.data()));
    char* keep = new char[8];  // holds the chunk, so the released mark can be read
    const auto small_at = reinterpret_cast<uintptr_t>(small);
    delete[] small;
    EXPECT_EQ(front_guard(reinterpret_cast<const void*>(small_at)), GUARD_RELEASED);
    delete[] keep;
}

TEST(GuardedHeap, TheCoresAllocationsAreGuarded) {
    Buffer* bp = find_buffer("heap-test", true);
    ASSERT_NE(bp, nullptr);
    EXPECT_EQ(front_guard(bp), GUARD_LIVE);
    EXPECT_EQ(stored_size(bp), sizeof(Buffer));
    EXPECT_TRUE(in_a_chunk(bp));
    EXPECT_EQ(front_guard(bp->name), GUARD_LIVE);
    EXPECT_EQ(stored_size(bp->name), std::strlen("heap-test") + 1);
    void* p = mem_alloc(5);
    EXPECT_EQ(static_cast<unsigned char*>(p)[0], FILL_NEW);
    EXPECT_TRUE(in_a_chunk(p));
    mem_free(p);
    EXPECT_GT(pool_counts().chunks, 0);
}

TEST(GuardedHeap, TheRunTimeKeepsItsOwnHeap) {
    void* p = std::malloc(40);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(in_a_chunk(p));
    EXPECT_NE(front_guard(p), GUARD_LIVE);
    std::free(p);
}
