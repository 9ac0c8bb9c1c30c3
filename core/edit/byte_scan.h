// Finding one byte in a run of text, forward or backward, with ASCII letter
// case folded: the first step of every search. Letters differ from their
// other case only in bit 0x20, so a letter matches exactly the bytes b with
// (b | 0x20) == its lower case; other bytes must be equal. Eight bytes are
// tested at a time; memchr serves the forward scan of bytes without a case.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/text/chars.h"

// What to look for: a byte, and the bits forced on before comparing.
struct ByteKey {
    uint8_t value;  // the byte, in lower case for a letter
    uint8_t fold;   // 0x20 for a letter, 0 otherwise
};

inline ByteKey byte_key(int c) {
    c &= 0xFF;
    return is_upper(c) || is_lower(c) ? ByteKey{uint8_t(c | 0x20), 0x20} : ByteKey{uint8_t(c), 0};
}

inline bool byte_matches(ByteKey key, uint8_t b) {
    return uint8_t(b | key.fold) == key.value;
}

namespace byte_scan_detail {

constexpr uint64_t ONES = 0x0101010101010101ULL;
constexpr uint64_t LOW7 = 0x7F7F7F7F7F7F7F7FULL;

// The high bit of each byte of the word that matches the key, no others.
inline uint64_t matching_bytes(uint64_t word, ByteKey key) {
    uint64_t v = (word | (ONES * key.fold)) ^ (ONES * key.value);
    // A byte of v is zero exactly where the text matched; no carry crosses bytes.
    return ~(((v & LOW7) + LOW7) | v | LOW7);
}

inline uint64_t load(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

}  // namespace byte_scan_detail

// Index of the first byte in text[0, n) matching key, or -1.
inline int64_t scan_forward(const uint8_t* text, int64_t n, ByteKey key) {
    using namespace byte_scan_detail;
    if (key.fold == 0) {
        const void* hit = n > 0 ? std::memchr(text, key.value, size_t(n)) : nullptr;
        return hit ? static_cast<const uint8_t*>(hit) - text : -1;
    }
    int64_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8) {
            uint64_t hits = matching_bytes(load(text + i), key);
            if (hits) return i + std::countr_zero(hits) / 8;
        }
    }
    for (; i < n; ++i)
        if (byte_matches(key, text[i])) return i;
    return -1;
}

// Index of the last byte in text[0, n) matching key, or -1.
inline int64_t scan_backward(const uint8_t* text, int64_t n, ByteKey key) {
    using namespace byte_scan_detail;
    int64_t i = n;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i >= 8; i -= 8) {
            uint64_t hits = matching_bytes(load(text + i - 8), key);
            if (hits) return i - 8 + (63 - std::countl_zero(hits)) / 8;
        }
    }
    while (i > 0)
        if (byte_matches(key, text[--i])) return i;
    return -1;
}
