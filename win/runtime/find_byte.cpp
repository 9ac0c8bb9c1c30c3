#include "win/runtime/find_byte.h"

#include <emmintrin.h>

#include <cstdint>

const void* find_byte(const void* s, int c, size_t n) {
    auto p = static_cast<const unsigned char*>(s);
    const auto b = static_cast<unsigned char>(c);
    // Up to a 16-byte boundary one at a time, so that every block load is
    // aligned and whole.
    for (; n > 0 && (reinterpret_cast<uintptr_t>(p) & 15) != 0; ++p, --n)
        if (*p == b) return p;
    const __m128i want = _mm_set1_epi8(static_cast<char>(b));
    for (; n >= 16; p += 16, n -= 16) {
        const __m128i block = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(block, want));
        if (hits) return p + __builtin_ctz(static_cast<unsigned>(hits));
    }
    for (; n > 0; ++p, --n)
        if (*p == b) return p;
    return nullptr;
}
