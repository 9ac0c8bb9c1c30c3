// The code page every front end draws bytes 127-255 with and reads typed
// characters back through.
#include <gtest/gtest.h>

#include <utility>

#include "core/display/cp437.h"

namespace {

TEST(CodePage437, EveryHighByteHasItsOwnGlyph) {
    for (int b = 128; b < 256; ++b) EXPECT_EQ(cp437_byte_of(cp437_glyphs[b]), b) << b;
    EXPECT_EQ(cp437_glyphs[127], U'\u2302');
    EXPECT_EQ(cp437_byte_of(U'A'), -1);
    EXPECT_EQ(cp437_byte_of(U'\u2302'), -1) << "127 is DEL when typed";
    EXPECT_EQ(cp437_byte_of(U'\u2019'), -1);
}

// Text exchanged with other programs: ASCII as it is, the other bytes as the
// glyphs the screen shows, and every byte back from its character.
TEST(CodePage437, TextTravelsBothWays) {
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(cp437_from_unicode(cp437_to_unicode(static_cast<unsigned char>(b))), b) << b;
    const std::pair<char32_t, int> cases[] = {
        {U'A', 'A'},       {U'\t', '\t'},     {U'\r', '\r'},          {U'\x7F', 127},
        {U'\u2302', 127},  {U'\u00E9', 0x82}, {U'\u00FC', 0x81},      {U'\u00A3', 0x9C},
        {U'\u2591', 0xB0}, {U'\u2554', 0xC9}, {U'\u00A0', 0xFF},      {U'\u2019', -1},
        {U'\u2014', -1},   {U'\u20AC', -1},   {U'\u65E5', -1},        {U'\U0001F600', -1},
        {U'\u263A', -1},   {U'\u0085', -1},   {char32_t(0xD83D), -1}, {U'\u00FF', 0x98},
    };
    for (const auto& [c, b] : cases) EXPECT_EQ(cp437_from_unicode(c), b) << int(c);
    EXPECT_EQ(cp437_to_unicode(9), U'\t') << "a tab stays a tab, not its glyph";
    EXPECT_EQ(cp437_to_unicode(127), U'\u2302');
    EXPECT_EQ(cp437_to_unicode(0xB0), U'\u2591');
}

}  // namespace
