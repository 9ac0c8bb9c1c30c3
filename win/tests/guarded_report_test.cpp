// What the user sees when the window build refuses to give a block back:
// the message on the echo line, the beep, the half-second pause, and the
// block still allocated.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/base/memory.h"
#include "tests/support/harness.h"
#include "tests/support/mem_term.h"
#include "win/memory/guarded.h"
#include "win/memory/pool.h"
#include "win/tests/support/test_surface.h"

TEST(GuardedReport, RefusedReleasesAreShownAndTheBlockStays) {
    static unsigned char foreign[64];
    struct Case {
        const char* what;
        const char* message;
    };
    const Case cases[] = {
        {"null", "Free: pointer is NULL!"},     {"front", "Free: front guard gone!"},
        {"end", "Free: end guard gone!"},       {"twice", "Free: memory already freed!"},
        {"foreign", "Free: front guard gone!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_editor();
        const std::string what = c.what;
        void* keep = mem_alloc(24);  // holds the chunk while a released block is read
        auto* p = static_cast<unsigned char*>(mem_alloc(24));
        void* freed = p;
        if (what == "null") freed = nullptr;
        if (what == "front") p[-6] = 0;
        if (what == "end") p[24] = 'x';
        if (what == "twice") mem_free(p);
        if (what == "foreign") freed = foreign + 16;
        const int beeps = mem_term::beeps();
        const int pauses = test_surface::pauses();
        const PoolCounts counts = pool_counts();
        const unsigned char front = p[-6];
        mem_free(freed);
        EXPECT_EQ(echo_line(), c.message);
        EXPECT_EQ(mem_term::beeps(), beeps + 1);
        ASSERT_EQ(test_surface::pauses(), pauses + 1);
        EXPECT_EQ(test_surface::echo_at_pauses().back(), c.message);  // shown before the pause
        EXPECT_EQ(p[-6], front);
        EXPECT_EQ(pool_counts().free_bytes, counts.free_bytes);
        EXPECT_EQ(pool_counts().free_blocks, counts.free_blocks);
        mem_free(keep);
    }
}

TEST(GuardedReport, TheWindowBuildsCoreAllocatesGuardedBlocks) {
    start_editor("alpha");
    // The key queues come from kbd_init through mem_calloc.
    void* p = mem_alloc(3);
    uint16_t front;
    std::memcpy(&front, static_cast<unsigned char*>(p) - 6, 2);
    EXPECT_EQ(front, GUARD_LIVE);
    EXPECT_NE(pool_block_size(static_cast<unsigned char*>(p) - 6), 0u);
    EXPECT_GT(pool_counts().chunks, 0);
    mem_free(p);
    EXPECT_EQ(mem_term::beeps(), 0);
}
