// The code page every front end draws bytes 127-255 with and reads typed
// characters back through.
#include <gtest/gtest.h>

#include "core/display/cp437.h"

namespace {

TEST(CodePage437, EveryHighByteHasItsOwnGlyph) {
    for (int b = 128; b < 256; ++b) EXPECT_EQ(cp437_byte_of(cp437_glyphs[b]), b) << b;
    EXPECT_EQ(cp437_glyphs[127], U'\u2302');
    EXPECT_EQ(cp437_byte_of(U'A'), -1);
}

}  // namespace
