/*
 * Guards each heap block handed out. mem_alloc asks the pool for n plus eight bytes, writes the
 * live front guard and the 32-bit size at the pool address, fills the caller's n bytes with
 * FILL_NEW and puts the end guard right behind them. mem_free and mem_realloc first run
 * block_fault: a failing block is reported and left alone, while a good one is filled with
 * FILL_RELEASED, marked released and returned to the pool. Once the pool is closed, mem_free does
 * nothing and mem_realloc of a block returns null.
 */
#include "win/memory/guarded.h"

#include <cstring>

#include "core/base/memory.h"
#include "win/memory/pool.h"

namespace {

using Byte = unsigned char;

uint16_t word_at(const Byte* at) {
    uint16_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}
void set_word(Byte* at, uint16_t w) {
    std::memcpy(at, &w, sizeof w);
}
size_t size_of(const Byte* p) {
    uint32_t n;
    std::memcpy(&n, p - 4, sizeof n);
    return n;
}

// Null when p's block may be given back, else what is wrong with it; the
// checks run in this order and only the first failing one counts.
const char* block_fault(const Byte* p) {
    if (!p) return "Free: pointer is NULL!";
    const uint16_t front = word_at(p - GUARD_FRONT);
    if (front == GUARD_RELEASED) return "Free: memory already freed!";
    if (front != GUARD_LIVE) return "Free: front guard gone!";
    // Read only after the front guard passes, since the end guard's place comes from the size
    // stored beside it.
    if (word_at(p + size_of(p)) != GUARD_LIVE) return "Free: end guard gone!";
    return nullptr;
}

}  // namespace

void* mem_alloc(size_t n) {
    if (n > GUARD_MAX_REQUEST) return nullptr;
    auto* q = static_cast<Byte*>(pool_alloc(n + GUARD_BYTES));
    if (!q) return nullptr;
    const auto stored = uint32_t(n);
    set_word(q, GUARD_LIVE);
    std::memcpy(q + 2, &stored, sizeof stored);
    Byte* p = q + GUARD_FRONT;
    std::memset(p, FILL_NEW, n);
    set_word(p + n, GUARD_LIVE);
    return p;
}

void* mem_calloc(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const size_t n = count * size;
    void* p = mem_alloc(n);
    if (p) std::memset(p, 0, n);
    return p;
}

void* mem_realloc(void* p, size_t n) {
    if (!p) return mem_alloc(n);
    if (pool_is_closed()) return nullptr;
    const auto* old = static_cast<const Byte*>(p);
    if (const char* fault = block_fault(old)) {
        mem_report(fault);
        return nullptr;
    }
    void* moved = mem_alloc(n);
    if (!moved) return nullptr;
    const size_t kept = size_of(old);
    // Copies the smaller of the old and new sizes: growing a 10-byte block to 40 copies 10 bytes,
    // shrinking it to 4 copies 4.
    std::memcpy(moved, p, kept < n ? kept : n);
    mem_free(p);
    return moved;
}

void mem_free(void* p) {
    if (pool_is_closed()) return;
    auto* at = static_cast<Byte*>(p);
    if (const char* fault = block_fault(at)) {
        mem_report(fault);
        return;
    }
    std::memset(at, FILL_RELEASED, size_of(at));
    set_word(at - GUARD_FRONT, GUARD_RELEASED);
    pool_free(at - GUARD_FRONT);
}
