// The window build's heap on its own: each test starts from no pool, with
// system blocks from the C heap counted (one is the pool's chunk index while
// any chunk was made). Reports are recorded here instead of shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/memory.h"
#include "win/memory/guarded.h"
#include "win/memory/pool.h"
#include "win/tests/support/system_blocks_heap.h"

namespace {

std::vector<std::string> reports;

using Byte = unsigned char;

uint16_t word_at(const void* at) {
    uint16_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}
uint32_t stored_size(const void* p) {
    uint32_t n;
    std::memcpy(&n, static_cast<const Byte*>(p) - 4, sizeof n);
    return n;
}
const Byte* bytes(const void* p) {
    return static_cast<const Byte*>(p);
}
bool all_bytes(const void* p, size_t n, Byte value) {
    for (size_t i = 0; i < n; ++i)
        if (bytes(p)[i] != value) return false;
    return true;
}
// The pool block a guarded block lies in.
size_t block_of(const void* p) {
    return pool_block_size(bytes(p) - GUARD_FRONT);
}
bool aligned(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % 16 == 0;
}

// A pool request whose block is exactly `block` bytes (block - 4 bytes).
void* take_block(size_t block) {
    return pool_alloc(block - 4);
}

class Pool : public ::testing::Test {
protected:
    void SetUp() override {
        pool_release_all();
        pool_init();
        test_system_blocks::fail_after(-1);
        reports.clear();
        ASSERT_EQ(test_system_blocks::live(), 0);
    }
    void TearDown() override {
        pool_release_all();
        pool_init();
        test_system_blocks::fail_after(-1);
    }

    // A chunk filled by eight blocks of 1,024 bytes, in address order.
    std::vector<void*> fill_chunk() {
        std::vector<void*> blocks;
        for (int i = 0; i < 8; ++i) blocks.push_back(take_block(1024));
        for (int i = 1; i < 8; ++i)
            EXPECT_EQ(bytes(blocks[size_t(i)]) - bytes(blocks[size_t(i - 1)]), 1024);
        EXPECT_EQ(pool_counts().chunks, 1);
        EXPECT_EQ(pool_counts().free_blocks, 0);
        return blocks;
    }
};

}  // namespace

void mem_report(const char* text) {
    reports.emplace_back(text);
}

TEST_F(Pool, SizesAndThresholdsOfGuardedBlocks) {
    struct Case {
        size_t n;
        size_t block;  // the small block, 0 for a system block of its own
    };
    const Case cases[] = {
        {0, 32},       // the smallest block holds two links
        {20, 32},      // 20 + 12 fills it exactly
        {21, 48},      //
        {1015, 1040},  // the largest small request: 1,023 bytes from the pool
        {1016, 0},     // 1,024 bytes: a block of its own
        {70000, 0},    // a line longer than 64 KB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const int before = test_system_blocks::live();
        Byte* p = static_cast<Byte*>(mem_alloc(c.n));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(aligned(p));
        EXPECT_EQ(word_at(p - 6), GUARD_LIVE);
        EXPECT_EQ(stored_size(p), c.n);
        EXPECT_EQ(word_at(p + c.n), GUARD_LIVE);  // right behind the last byte
        EXPECT_EQ(block_of(p), c.block);
        if (c.block == 0) {
            EXPECT_EQ(test_system_blocks::live(), before + 1);
        }
        mem_free(p);
        EXPECT_EQ(test_system_blocks::live(), c.block == 0 ? before : 1);
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(pool_counts().chunks, 0);
}

TEST_F(Pool, FillPatterns) {
    void* keep = mem_alloc(8);  // keeps the chunk, so released bytes can be read
    Byte* fresh = static_cast<Byte*>(mem_alloc(100));
    EXPECT_TRUE(all_bytes(fresh, 100, 0x45));
    Byte* zeroed = static_cast<Byte*>(mem_calloc(10, 10));
    EXPECT_TRUE(all_bytes(zeroed, 100, 0));
    EXPECT_EQ(word_at(zeroed + 100), GUARD_LIVE);
    mem_free(fresh);
    // The pool's links take the first 16 bytes of a released block.
    EXPECT_TRUE(all_bytes(fresh + 16, 84, 0x55));
    EXPECT_EQ(word_at(fresh - 6), GUARD_RELEASED);
    void* large = mem_calloc(3000, 1);
    EXPECT_TRUE(all_bytes(large, 3000, 0));
    mem_free(large);
    mem_free(zeroed);
    mem_free(keep);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Pool, RefusedReleasesKeepTheBlock) {
    void* keep = mem_alloc(8);
    static Byte foreign[64];
    struct Case {
        const char* what;
        const char* report;
    };
    const Case cases[] = {
        {"null", "Free: pointer is NULL!"},
        {"front guard", "Free: front guard gone!"},
        {"front guard half", "Free: front guard gone!"},
        {"end guard", "Free: end guard gone!"},
        {"released", "Free: memory already freed!"},
        {"foreign", "Free: front guard gone!"},
        {"large end guard", "Free: end guard gone!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        const std::string what = c.what;
        const size_t n = what == "large end guard" ? 70000 : 40;
        Byte* p = static_cast<Byte*>(mem_alloc(n));
        Byte* freed = p;
        if (what == "null") freed = nullptr;
        if (what == "front guard") std::memset(p - 6, 0x12, 2);
        if (what == "front guard half") p[-5] = 0x46;  // "MF": neither live nor released
        if (what == "end guard" || what == "large end guard") p[n] = 0;
        if (what == "foreign") freed = foreign + 16;
        if (what == "released") {
            mem_free(p);
            ASSERT_TRUE(reports.empty());
        }
        const PoolCounts before = pool_counts();
        const int blocks_before = test_system_blocks::live();
        std::vector<Byte> image(p - 6, p + n + 2);
        mem_free(freed);
        ASSERT_EQ(reports, std::vector<std::string>{c.report});
        // Nothing changed: the block, the pool, the system's blocks.
        EXPECT_EQ(std::vector<Byte>(p - 6, p + n + 2), image);
        EXPECT_EQ(pool_counts().chunks, before.chunks);
        EXPECT_EQ(pool_counts().free_bytes, before.free_bytes);
        EXPECT_EQ(test_system_blocks::live(), blocks_before);
        EXPECT_TRUE(all_bytes(foreign, sizeof foreign, 0));
        if (what != "released") {  // mended, it goes back
            const uint16_t live = GUARD_LIVE;
            std::memcpy(p - 6, &live, 2);
            std::memcpy(p + n, &live, 2);
            reports.clear();
            mem_free(p);
            EXPECT_TRUE(reports.empty());
        }
    }
    mem_free(keep);
}

TEST_F(Pool, EndGuardOfALargeBlockIsCheckedAtItsFullSize) {
    // 70,000 keeps 4,464 in its low 16 bits: that byte is the caller's.
    Byte* p = static_cast<Byte*>(mem_alloc(70000));
    p[70000 & 0xFFFF] = 0;
    p[(70000 & 0xFFFF) + 1] = 0;
    mem_free(p);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(test_system_blocks::live(), 0);
}

TEST_F(Pool, RequestsTooLargeAreRefused) {
    EXPECT_EQ(mem_calloc(SIZE_MAX / 2 + 1, 2), nullptr);
    EXPECT_EQ(mem_calloc(2, SIZE_MAX / 2 + 1), nullptr);
    EXPECT_EQ(mem_calloc(size_t(1) << 33, size_t(1) << 33), nullptr);
    EXPECT_EQ(mem_alloc(GUARD_MAX_REQUEST + 1), nullptr);
    EXPECT_EQ(mem_alloc(SIZE_MAX), nullptr);
    EXPECT_EQ(test_system_blocks::live(), 0);
    void* none = mem_calloc(0, 5);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(stored_size(none), 0u);
    mem_free(none);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Pool, NoMemoryYieldsNullAndALaterRequestTriesAgain) {
    test_system_blocks::fail_after(0);
    EXPECT_EQ(mem_alloc(10), nullptr);
    EXPECT_EQ(mem_alloc(5000), nullptr);
    // The chunk comes, its index cannot: the chunk goes back.
    test_system_blocks::fail_after(1);
    EXPECT_EQ(mem_alloc(10), nullptr);
    EXPECT_EQ(test_system_blocks::live(), 0);
    test_system_blocks::fail_after(-1);
    void* p = mem_alloc(10);
    ASSERT_NE(p, nullptr);
    mem_free(p);
}

TEST_F(Pool, ExactFitIsTakenWholeAndALargerBlockSplitWhenTheRestHoldsLinks) {
    struct Case {
        size_t need;
        size_t taken;      // the block's size afterwards
        size_t free_left;  // bytes left free behind it
    };
    const Case cases[] = {
        {1024, 1024, 0},
        {1008, 1024, 0},  // 16 bytes over: too small to hold two links, taken whole
        {992, 992, 32},   // 32 over: split
        {512, 512, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.need);
        std::vector<void*> blocks = fill_chunk();
        pool_free(blocks[3]);
        ASSERT_EQ(pool_counts().free_bytes, 1024u);
        void* p = take_block(c.need);
        EXPECT_EQ(p, blocks[3]);
        EXPECT_EQ(pool_block_size(p), c.taken);
        EXPECT_EQ(pool_counts().free_bytes, c.free_left);
        EXPECT_EQ(pool_counts().free_blocks, c.free_left ? 1 : 0);
        blocks[3] = p;
        for (void* b : blocks) pool_free(b);
        EXPECT_EQ(pool_counts().chunks, 0);
    }
}

TEST_F(Pool, LastBlockOfAChunkReturnsIt) {
    void* p = mem_alloc(10);
    EXPECT_EQ(pool_counts().chunks, 1);
    EXPECT_EQ(test_system_blocks::live(), 2);  // the chunk and the index
    mem_free(p);
    EXPECT_EQ(pool_counts().chunks, 0);
    EXPECT_EQ(pool_counts().free_blocks, 0);
    EXPECT_EQ(test_system_blocks::live(), 1);
    p = mem_alloc(10);
    EXPECT_EQ(pool_counts().chunks, 1);
    mem_free(p);
}

TEST_F(Pool, NeighboursMergeInEitherOrderAndNeverPastTheSentinels) {
    std::vector<void*> b = fill_chunk();
    pool_free(b[1]);  // then its right neighbour
    pool_free(b[2]);
    pool_free(b[6]);  // then its left neighbour
    pool_free(b[5]);
    EXPECT_EQ(pool_counts().free_blocks, 2);
    EXPECT_EQ(pool_block_size(b[1]), 2048u);
    EXPECT_EQ(pool_block_size(b[5]), 2048u);
    pool_free(b[4]);  // joins the right pair
    EXPECT_EQ(pool_block_size(b[4]), 3072u);
    pool_free(b[3]);  // joins both sides
    EXPECT_EQ(pool_counts().free_blocks, 1);
    EXPECT_EQ(pool_block_size(b[1]), 6144u);
    // The first and last blocks touch the sentinels: still one chunk, and a
    // request of the whole free run fits in it.
    pool_free(b[0]);
    EXPECT_EQ(pool_block_size(b[0]), 7168u);
    EXPECT_EQ(pool_counts().chunks, 1);
    pool_free(b[7]);
    EXPECT_EQ(pool_counts().chunks, 0);
}

TEST_F(Pool, FirstAndLastBlocksStayApartFromTheSentinels) {
    std::vector<void*> b = fill_chunk();
    pool_free(b[0]);
    pool_free(b[7]);
    EXPECT_EQ(pool_counts().free_blocks, 2);
    EXPECT_EQ(pool_block_size(b[0]), 1024u);
    EXPECT_EQ(pool_block_size(b[7]), 1024u);
    for (int i = 1; i < 7; ++i) pool_free(b[size_t(i)]);
    EXPECT_EQ(pool_counts().chunks, 0);
}

TEST_F(Pool, ManyBlocksComeAndGoWithoutLosingBytes) {
    // A seeded mix of sizes across several chunks, freed in a shuffled order.
    std::vector<Byte*> live;
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 3000; ++i) {
        const size_t n = (next() >> 8) % 1200;
        Byte* p = static_cast<Byte*>(mem_alloc(n));
        ASSERT_NE(p, nullptr);
        std::memset(p, int(i & 0xFF), n);
        live.push_back(p);
        if (next() % 3 == 0) {
            const size_t k = (next() >> 4) % live.size();
            mem_free(live[k]);
            live.erase(live.begin() + long(k));
        }
    }
    EXPECT_GT(pool_counts().chunks, 10);
    while (!live.empty()) {
        const size_t k = (next() >> 4) % live.size();
        mem_free(live[k]);
        live.erase(live.begin() + long(k));
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(pool_counts().chunks, 0);
    EXPECT_EQ(test_system_blocks::live(), 1);
}

TEST_F(Pool, ReallocKeepsTheBytesAndRefusesADamagedBlock) {
    Byte* p = static_cast<Byte*>(mem_realloc(nullptr, 10));
    std::memcpy(p, "0123456789", 10);
    p = static_cast<Byte*>(mem_realloc(p, 3000));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::memcmp(p, "0123456789", 10), 0);
    p = static_cast<Byte*>(mem_realloc(p, 4));
    EXPECT_EQ(std::memcmp(p, "0123", 4), 0);
    EXPECT_EQ(stored_size(p), 4u);
    p[4] = 0;  // the end guard
    EXPECT_EQ(mem_realloc(p, 100), nullptr);
    EXPECT_EQ(reports, std::vector<std::string>{"Free: end guard gone!"});
    EXPECT_EQ(p[0], '0');
}

TEST_F(Pool, ReleasingEverythingAtTheEnd) {
    void* small = mem_alloc(10);
    void* large = mem_alloc(5000);
    pool_release_all();
    EXPECT_EQ(test_system_blocks::live(), 1);  // the large block stays
    // Releases after the end are ignored, without reading the memory.
    mem_free(small);
    mem_free(large);
    EXPECT_TRUE(reports.empty());
    pool_init();
    mem_free(large);
    EXPECT_EQ(test_system_blocks::live(), 0);
}
