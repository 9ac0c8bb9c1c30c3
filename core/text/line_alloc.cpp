// Line record allocation: the record and its text are one block from the
// line store. Under AddressSanitizer every record is its own heap block so
// that a stale or overrunning line pointer is still caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/base/memory.h"
#include "core/base/messages.h"
#include "core/text/line_edit.h"
#include "core/text/line_store.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool RECORDS_OWN_BLOCKS = true;
#else
constexpr bool RECORDS_OWN_BLOCKS = false;
#endif

constexpr int64_t LINE_LIMIT = INT32_MAX;

Line* allocate_line(int64_t capacity, int64_t used) {
    int64_t bytes = int64_t(sizeof(Line)) + capacity;
    if (capacity > LINE_LIMIT || used > LINE_LIMIT) {
        report_no_memory(int64_t(bytes));
        return nullptr;
    }
    void* block = RECORDS_OWN_BLOCKS ? mem_calloc(1, size_t(bytes)) : line_store_take(bytes);
    if (!block) {
        report_no_memory(int64_t(bytes));
        return nullptr;
    }
    Line* lp = new (block) Line{};
    if (!RECORDS_OWN_BLOCKS) std::memset(line_text(lp), 0, size_t(capacity));
    lp->size = int32_t(capacity);
    lp->used = uint32_t(used);
    return lp;
}

}  // namespace

static_assert(sizeof(Line) == 24 && alignof(Line) == 8);

Line* line_alloc(int32_t n) {
    if (n < 0) n = 0;
    return allocate_line((int64_t(n) + 7) & ~int64_t(7), n);
}

Line* line_alloc_spare(int32_t n) {
    if (n < 0) n = 0;
    return allocate_line((int64_t(n) + 16) & ~int64_t(15), n);
}

void line_dispose(Line* lp) {
    if (!lp) return;
    if (RECORDS_OWN_BLOCKS) {
        mem_release(lp);
    } else {
        line_store_give(lp, int64_t(sizeof(Line)) + lp->size);
    }
}
