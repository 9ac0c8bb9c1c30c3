// The byte search morvax.exe uses for memchr agrees with the C library's at
// every alignment, length and position, and reads nothing past its bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "win/runtime/find_byte.h"

TEST(FindByte, AgreesWithTheLibraryEverywhere) {
    constexpr size_t SIZE = 96;
    alignas(16) unsigned char text[SIZE];
    for (size_t i = 0; i < SIZE; ++i) text[i] = static_cast<unsigned char>('a' + i % 23);
    for (size_t start = 0; start < 20; ++start) {
        for (size_t n = 0; start + n <= SIZE; ++n) {
            for (size_t at = 0; at <= n; ++at) {  // at == n: not there
                unsigned char copy[SIZE];
                std::memcpy(copy, text, SIZE);
                if (at < n) copy[start + at] = '\n';
                copy[start + n < SIZE ? start + n : SIZE - 1] = '\n';  // just past the end
                ASSERT_EQ(find_byte(copy + start, '\n', n), std::memchr(copy + start, '\n', n))
                    << "start " << start << " n " << n << " at " << at;
            }
        }
    }
    const unsigned char high[] = {1, 2, 0xFF, 0x80};
    EXPECT_EQ(find_byte(high, 0x180, sizeof high), high + 3);  // compared as unsigned char
    EXPECT_EQ(find_byte(high, -1, sizeof high), high + 2);
}

TEST(FindByte, ReadsNothingPastTheEnd) {
    // A block of exactly n bytes from the heap: AddressSanitizer catches any
    // read past it.
    for (size_t n : {1u, 15u, 16u, 17u, 33u, 100u}) {
        auto block = std::make_unique<unsigned char[]>(n);
        std::memset(block.get(), 'x', n);
        EXPECT_EQ(find_byte(block.get(), '\n', n), nullptr);
        block[n - 1] = '\n';
        EXPECT_EQ(find_byte(block.get(), '\n', n), block.get() + n - 1);
    }
}
