// Line record allocation: the record and its text are one block from the
// line store. A wide line's block starts with its links and capacity, and
// the Line is the head after them (line_record.h). Under AddressSanitizer
// every record is its own heap block so that a stale or overrunning line
// pointer is still caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/base/memory.h"
#include "core/base/messages.h"
#include "core/text/line_edit.h"
#include "core/text/line_links.h"
#include "core/text/line_store.h"

using namespace line_head;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool RECORDS_OWN_BLOCKS = true;
#else
constexpr bool RECORDS_OWN_BLOCKS = false;
#endif

constexpr int64_t LINE_LIMIT = INT32_MAX;

void* take(int64_t bytes) {
    return RECORDS_OWN_BLOCKS ? mem_calloc(1, size_t(bytes)) : line_store_take(bytes);
}

void give(void* block, int64_t bytes) {
    if (RECORDS_OWN_BLOCKS)
        mem_release(block);
    else
        line_store_give(block, bytes);
}

int64_t packed_bytes(int64_t used) {
    return int64_t(sizeof(Line)) + ((used + LINK_STEP - 1) & ~(LINK_STEP - 1));
}

Line* allocate_wide(int64_t capacity, int64_t used) {
    const int64_t bytes = WIDE_LINE_OVERHEAD + capacity;
    if (capacity > LINE_LIMIT || used > LINE_LIMIT) {
        report_no_memory(bytes);
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(take(bytes));
    if (!block) {
        report_no_memory(bytes);
        return nullptr;
    }
    const Wide wide{{nullptr, nullptr}, int32_t(capacity), 0};
    std::memcpy(block, &wide, sizeof wide);
    Line* lp = new (block + WIDE_BYTES) Line;
    lp->used = uint32_t(used);
    lp->flags = 0;
    lp->next.set_code(LINK_WIDE);
    lp->prev.set_code(LINK_WIDE);
    std::memset(line_text(lp), 0, size_t(capacity));
    return lp;
}

}  // namespace

static_assert(sizeof(Line) == 8 && WIDE_BYTES == 24);

Line* line_alloc(int32_t n) {
    if (n < 0) n = 0;
    return allocate_wide((int64_t(n) + 7) & ~int64_t(7), n);
}

Line* line_alloc_spare(int32_t n) {
    if (n < 0) n = 0;
    return allocate_wide((int64_t(n) + 16) & ~int64_t(15), n);
}

Line* line_alloc_packed(int32_t n) {
    if (n < 0) n = 0;
    const int64_t bytes = packed_bytes(n);
    void* block = take(bytes);
    if (!block) {
        report_no_memory(bytes);
        return nullptr;
    }
    Line* lp = new (block) Line;
    lp->used = uint32_t(n);
    lp->flags = 0;
    lp->next.set_code(LINK_NULL);
    lp->prev.set_code(LINK_NULL);
    return lp;
}

void line_dispose(Line* lp) {
    if (!lp) return;
    if (line_is_wide(lp)) {
        give(reinterpret_cast<unsigned char*>(lp) - WIDE_BYTES, WIDE_LINE_OVERHEAD + lp->size);
        return;
    }
    line_links_forget(lp);
    // A packed line that lost characters in place gives back only what its
    // length still covers; the rest of its block waits for the chunk.
    give(lp, packed_bytes(lp->used));
}
