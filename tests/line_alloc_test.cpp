// Line records and the store they come from: the packed header, size classes
// carved from chunks, recycling, the heap path for long lines, and text
// surviving a mix of allocations and frees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "core/text/line_edit.h"
#include "core/text/line_links.h"
#include "core/text/line_store.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

namespace {

// The byte depends on the seed, on the index, and on the index divided by 256. For example, seed 1
// at index 0 gives 131 and seed 0 at index 1 gives 7. Blocks filled with different seeds therefore
// differ, and so do different 256-byte stretches of one block.
unsigned char pattern_byte(int64_t seed, int64_t i) {
    return static_cast<unsigned char>((seed * 131 + i * 7 + (i >> 8)) & 0xff);
}

void fill(void* block, int64_t bytes, int64_t seed) {
    auto* p = static_cast<unsigned char*>(block);
    for (int64_t i = 0; i < bytes; ++i) p[i] = pattern_byte(seed, i);
}

// Returns true only when every byte matches what fill wrote for the same seed and length.
bool holds(const void* block, int64_t bytes, int64_t seed) {
    const auto* p = static_cast<const unsigned char*>(block);
    for (int64_t i = 0; i < bytes; ++i)
        if (p[i] != pattern_byte(seed, i)) return false;
    return true;
}

bool aligned4(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % 4 == 0;
}

}  // namespace

// Line must be 8 bytes. Setting and clearing a flag must not disturb used at INT32_MAX. 3 - 5 must
// be negative, so used acts as a signed value in arithmetic.
TEST(LineAlloc, HeaderPacksUsedAndFlagsIntoOneWord) {
    EXPECT_EQ(sizeof(Line), 8u);
    Line l{};
    l.used = INT32_MAX;
    l.flags |= LINE_TOUCHED;
    EXPECT_EQ(int32_t(l.used), INT32_MAX);
    EXPECT_TRUE(l.flags & LINE_TOUCHED);
    l.flags &= uint8_t(~LINE_TOUCHED);
    EXPECT_EQ(l.flags, 0u);
    EXPECT_EQ(int32_t(l.used), INT32_MAX);
    // used takes part in arithmetic as a signed int, as the int32_t it was.
    l.used = 3;
    EXPECT_LT(l.used - 5, 0);
}

// The sizes cover small classes and longer lines. In every case the text begins exactly 8 bytes
// after the record, and the record is 4-byte aligned.
TEST(LineAlloc, TextFollowsTheRecordAndRecordsAreAligned) {
    for (int32_t n : {0, 1, 7, 8, 100, 1000, 1001, 5000}) {
        Line* lp = line_alloc(n);
        ASSERT_NE(lp, nullptr) << n;
        EXPECT_TRUE(aligned4(lp)) << n;
        EXPECT_EQ(line_text(lp), reinterpret_cast<unsigned char*>(lp) + 8) << n;
        line_dispose(lp);
    }
    line_dispose(nullptr);  // harmless, like free
}

// A record is dirtied in its links, flags and all of its text, then disposed of and asked for
// again at the same length. The one handed back must have null links, no flags, the same used and
// size, and all-zero text. This holds for both line_alloc and line_alloc_spare.
TEST(LineAlloc, ARecycledRecordComesBackClean) {
    const struct {
        int32_t n;
        bool spare;
    } cases[] = {{5, false}, {40, true}, {1000, false}, {1500, true}};
    for (const auto& c : cases) {
        Line* lp = c.spare ? line_alloc_spare(c.n) : line_alloc(c.n);
        ASSERT_NE(lp, nullptr);
        int32_t size = lp->size;
        ring_init(lp);
        lp->flags |= LINE_TOUCHED;
        std::memset(line_text(lp), 'x', size_t(size));
        line_dispose(lp);
        Line* again = c.spare ? line_alloc_spare(c.n) : line_alloc(c.n);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->next, nullptr) << c.n;
        EXPECT_EQ(again->prev, nullptr) << c.n;
        EXPECT_EQ(again->flags, 0u) << c.n;
        EXPECT_EQ(int32_t(again->used), c.n);
        EXPECT_EQ(again->size, size);
        const unsigned char* text = line_text(again);
        EXPECT_TRUE(std::all_of(text, text + size, [](unsigned char b) { return b == 0; })) << c.n;
        line_dispose(again);
    }
}

// Odd seeds use line_alloc_spare and even seeds use line_alloc. The 70000 length takes the
// long-line path. Each record keeps its own seed, so holds can tell whether its text was
// overwritten by another record.
TEST(LineAlloc, TextSurvivesMixedAllocationsAndFrees) {
    const int32_t lengths[] = {0, 1, 8, 1000, 1001, 1016, 1024, 70000};
    struct Held {
        Line* lp;
        int32_t n;
        int64_t seed;
    };
    std::vector<Held> held;
    int64_t seed = 0;
    auto allocate = [&](int32_t n) {
        Line* lp = (seed & 1) ? line_alloc_spare(n) : line_alloc(n);
        ASSERT_NE(lp, nullptr);
        fill(line_text(lp), n, seed);
        held.push_back({lp, n, seed++});
    };
    for (int round = 0; round < 6; ++round) {
        for (int copy = 0; copy < 3; ++copy)
            for (int32_t n : lengths) allocate(n);
        // Free every other record (a different half each round), then check
        // that no survivor's text was touched by the frees or by reuse.
        std::vector<Held> kept;
        for (size_t i = 0; i < held.size(); ++i) {
            // In even rounds this frees the even positions and in odd rounds the odd ones, so
            // survivors of one round can be freed in the next.
            if ((i + size_t(round)) % 2 == 0) {
                line_dispose(held[i].lp);
            } else {
                kept.push_back(held[i]);
            }
        }
        held = kept;
        for (int32_t n : lengths) allocate(n);
        for (const Held& h : held) {
            EXPECT_EQ(int32_t(h.lp->used), h.n);
            EXPECT_GE(h.lp->size, h.n);
            EXPECT_TRUE(holds(line_text(h.lp), h.n, h.seed)) << "length " << h.n;
        }
    }
    for (const Held& h : held) line_dispose(h.lp);
}

// Every 4-byte size from 8 to LINE_STORE_SMALL_MAX + 64 is tried, plus one large block. Two blocks
// of each size must be aligned and distinct, and keep their fills. line_store_live rises by one
// per block taken and comes back down when they are given back.
TEST(LineStore, EveryClassAndTheLargePathGiveAlignedDistinctBlocks) {
    int64_t live = line_store_live();
    std::vector<int64_t> sizes;
    for (int64_t bytes = 8; bytes <= LINE_STORE_SMALL_MAX + 64; bytes += 4) sizes.push_back(bytes);
    sizes.push_back(70000 + 24);
    std::vector<void*> blocks;
    for (int64_t bytes : sizes) {
        void* a = line_store_take(bytes);
        void* b = line_store_take(bytes);
        ASSERT_TRUE(a && b) << bytes;
        EXPECT_TRUE(aligned4(a) && aligned4(b)) << bytes;
        EXPECT_NE(a, b);
        fill(a, bytes, bytes);
        fill(b, bytes, -bytes);
        blocks.push_back(a);
        blocks.push_back(b);
    }
    EXPECT_EQ(line_store_live(), live + int64_t(blocks.size()));
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_TRUE(holds(blocks[2 * i], sizes[i], sizes[i])) << sizes[i];
        EXPECT_TRUE(holds(blocks[2 * i + 1], sizes[i], -sizes[i])) << sizes[i];
        line_store_give(blocks[2 * i], sizes[i]);
        line_store_give(blocks[2 * i + 1], sizes[i]);
    }
    EXPECT_EQ(line_store_live(), live);
}

// A freed 96-byte block is not handed out for 104 bytes, so each class has its own free list.
// Within a class, the block given last is taken first.
TEST(LineStore, AFreedSmallBlockIsReusedByItsOwnClassOnly) {
    void* a = line_store_take(96);
    void* b = line_store_take(96);
    ASSERT_TRUE(a && b);
    line_store_give(a, 96);
    void* other_class = line_store_take(104);
    EXPECT_NE(other_class, a);
    EXPECT_EQ(line_store_take(96), a);
    line_store_give(b, 96);
    line_store_give(a, 96);
    EXPECT_EQ(line_store_take(96), a);  // last given, first taken
    EXPECT_EQ(line_store_take(96), b);
    for (void* p : {a, b}) line_store_give(p, 96);
    line_store_give(other_class, 104);
}

TEST(LineStore, ManyChunksDoNotOverlapAndFreedBlocksAreRecycled) {
    constexpr int64_t BYTES = 120;
    // COUNT is three chunks' worth of 120-byte blocks, which forces several chunks.
    constexpr int COUNT = 3 * int(LINE_STORE_CHUNK / BYTES);  // spills over several chunks
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < COUNT; ++i) {
        auto* p = static_cast<unsigned char*>(line_store_take(BYTES));
        ASSERT_NE(p, nullptr);
        fill(p, BYTES, i);
        blocks.push_back(p);
    }
    for (int i = 0; i < COUNT; ++i) ASSERT_TRUE(holds(blocks[size_t(i)], BYTES, i)) << i;
    std::vector<unsigned char*> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    // Once the addresses are sorted, a gap of at least BYTES between neighbours means no two
    // blocks overlap.
    for (size_t i = 1; i < sorted.size(); ++i) ASSERT_GE(sorted[i] - sorted[i - 1], BYTES);

    int32_t chunks = line_store_chunks();
    EXPECT_GE(chunks, 3);
    for (unsigned char* p : blocks) line_store_give(p, BYTES);
    // Taking the same number again after freeing all of them must use no new chunk and must give
    // back exactly the same set of addresses.
    for (unsigned char*& p : blocks) p = static_cast<unsigned char*>(line_store_take(BYTES));
    EXPECT_EQ(line_store_chunks(), chunks);
    std::vector<unsigned char*> again = blocks;
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, sorted);
    for (unsigned char* p : blocks) line_store_give(p, BYTES);
}

// text_reset is called first. The test is skipped if lines are still live, because a release is
// refused while anything is out, including a long block. Once the last block is given back, the
// chunks are released. The next take then starts with one new chunk.
TEST(LineStore, ChunksAreReleasedOnlyWhenNothingIsLive) {
    text_reset();
    if (line_store_live() != 0) GTEST_SKIP() << "an earlier test in this process holds lines";
    void* p = line_store_take(64);
    void* big = line_store_take(5000);
    ASSERT_TRUE(p && big);
    EXPECT_GE(line_store_chunks(), 1);
    EXPECT_FALSE(line_store_release_chunks());
    line_store_give(p, 64);
    EXPECT_FALSE(line_store_release_chunks());  // the long block is still out
    line_store_give(big, 5000);
    EXPECT_TRUE(line_store_release_chunks());
    EXPECT_EQ(line_store_chunks(), 0);
    void* fresh = line_store_take(64);  // the store starts over
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(line_store_chunks(), 1);
    line_store_give(fresh, 64);
}

TEST(LineAlloc, ALineBeyondTheLimitIsRefusedWithTheMemoryMessage) {
    start_editor();
    EXPECT_EQ(line_alloc(INT32_MAX), nullptr);
    // 2147483680 is INT32_MAX rounded up to a multiple of 4 (2147483648) plus 32.
    EXPECT_EQ(echo_line(), "Can't get 2147483680 bytes.");  // 32 bytes of heads
    EXPECT_EQ(line_alloc_spare(INT32_MAX - 8), nullptr);
}

namespace {

// Line heads placed by hand in one array, so that their distances are
// exact whatever the store does.
struct Arena {
    // The 80064 words put the middle at word 40000. at(step) places a head 4 * step bytes from
    // there, so steps of up to about ±40000 stay inside the array. Both links of each head start
    // as LINK_NULL.
    std::vector<uint32_t> words = std::vector<uint32_t>(40000 * 2 + 64, 0);
    Line* at(int64_t step) {  // step: 4-byte steps from the middle
        auto* p = reinterpret_cast<unsigned char*>(words.data()) + 4 * (40000 + step);
        Line* lp = new (p) Line;
        lp->used = 0;
        lp->flags = 0;
        lp->next.set_code(line_head::LINK_NULL);
        lp->prev.set_code(line_head::LINK_NULL);
        return lp;
    }
};

}  // namespace

TEST(LineLinks, EveryDistanceReadsBackAndOnlyFarOnesUseTheTable) {
    Arena arena;
    Line* home = arena.at(0);
    const int64_t far_before = line_far_links();
    const struct {
        int64_t step;
        bool far;
    } cases[] = {
        {2, false},      {-2, false},    {32767, false}, {32768, true},
        {-32765, false}, {-32766, true}, {-39000, true}, {39000, true},
    };
    // Forward steps up to 32767 and backward steps down to -32765 fit in a near link, while 32768
    // and -32766 need the far table. One far entry serves both links of a head and is dropped only
    // when both links are cleared.
    for (auto c : cases) {
        // When LINKS_ALWAYS_FAR is set, every link is expected to be far.
        c.far = c.far || line_head::LINKS_ALWAYS_FAR;
        Line* other = arena.at(c.step);
        home->next = other;
        home->prev = other;
        EXPECT_EQ(home->next, other) << c.step;
        EXPECT_EQ(home->prev, other) << c.step;
        EXPECT_EQ(home->next.code() == line_head::LINK_FAR, c.far) << c.step;
        EXPECT_EQ(line_far_links(), far_before + (c.far ? 1 : 0)) << c.step;
        // One link cleared keeps the entry for the other one.
        home->next = nullptr;
        EXPECT_EQ(home->next, nullptr);
        EXPECT_EQ(home->prev, other) << c.step;
        EXPECT_EQ(line_far_links(), far_before + (c.far ? 1 : 0)) << c.step;
        home->prev = nullptr;
        EXPECT_EQ(home->prev, nullptr);
        EXPECT_EQ(line_far_links(), far_before) << c.step;
    }
    // Many heads, about half of them far: the table grows and keeps every one.
    std::vector<Line*> heads;
    // The heads are 36 steps apart across the array, and each one links to its mirror image. Most
    // pairs are then farther apart than a near link reaches, so the far table has to grow beyond
    // 900 entries.
    for (int64_t i = 0; i < 2000; ++i) heads.push_back(arena.at(-39900 + 36 * i));
    for (size_t i = 0; i < heads.size(); ++i) heads[i]->next = heads[heads.size() - 1 - i];
    EXPECT_GT(line_far_links(), far_before + (line_head::LINKS_ALWAYS_FAR ? 1999 : 900));
    for (size_t i = 0; i < heads.size(); ++i)
        ASSERT_EQ(heads[i]->next, heads[heads.size() - 1 - i]) << i;
    // line_links_forget drops each head's far entry, which brings the count back to where it
    // started.
    for (Line* lp : heads) line_links_forget(lp);
    EXPECT_EQ(line_far_links(), far_before);
}

// line_alloc_spare(5) gives a wide line with size 16. line_alloc_packed(5) gives a packed line
// whose size equals its length and follows used when used shrinks. The two kinds can still be
// linked into one ring. Releasing the packed line leaves the wide one linked to itself.
TEST(LineLinks, WideLinesKeepFullPointersAndPackedOnesTheirLength) {
    Line* wide = line_alloc_spare(5);
    Line* packed = line_alloc_packed(5);
    ASSERT_TRUE(wide && packed);
    EXPECT_TRUE(line_is_wide(wide));
    EXPECT_FALSE(line_is_wide(packed));
    EXPECT_EQ(wide->size, 16);
    EXPECT_EQ(packed->size, 5);  // no room until it is edited
    ring_init(wide);
    link_before(wide, packed);
    EXPECT_EQ(wide->next, packed);
    EXPECT_EQ(wide->prev, packed);
    EXPECT_EQ(packed->next, wide);
    EXPECT_EQ(packed->prev, wide);
    packed->used = 2;  // a deletion in place: the capacity follows the length
    EXPECT_EQ(packed->size, 2);
    line_release(packed);
    EXPECT_EQ(wide->next, wide);
    line_dispose(wide);
}

#if !defined(__SANITIZE_ADDRESS__)
// Packed lines taken one after another lie back to back: 8 bytes of head plus the length rounded
// up to 4. For example, length 5 gives a gap of 16. A negative gap or one over 2000 means a new
// chunk began, and that pair is skipped. Linking the neighbours adds no far entries, because they
// are this close.
TEST(LineLinks, PackedLinesTakenInTurnLieSideBySide) {
    const int32_t lengths[] = {0, 1, 3, 4, 5, 63, 64, 1000};
    std::vector<Line*> lines;
    for (int32_t n : lengths) lines.push_back(line_alloc_packed(n));
    for (size_t i = 1; i < lines.size(); ++i) {
        const int64_t gap = reinterpret_cast<unsigned char*>(lines[i]) -
                            reinterpret_cast<unsigned char*>(lines[i - 1]);
        if (gap < 0 || gap > 2000) continue;  // a new chunk began
        EXPECT_EQ(gap, 8 + ((lengths[i - 1] + 3) & ~3)) << lengths[i - 1];
    }
    const int64_t far_before = line_far_links();
    for (size_t i = 1; i < lines.size(); ++i) {
        lines[i]->prev = lines[i - 1];
        lines[i - 1]->next = lines[i];
    }
    EXPECT_EQ(line_far_links(), far_before);
    for (Line* lp : lines) line_dispose(lp);
}
#endif
