/*
 * Checks that MakeRGB packs a colour as r + g * 256 + b * 65536, once at compile time and then
 * over a table with components outside 0 to 255.
 */
#include "common/color.hpp"

#include <gtest/gtest.h>

namespace vesk {
namespace {

static_assert(MakeRGB(255, 128, 0) == 33023, "usable in constant expressions");

TEST(MakeRGB, RedLowByteBlueThird) {
  struct Case {
    int32_t r, g, b;
    // Signed, so a blue of 32768, times 65536, is 2^31 and becomes INT32_MIN.
    int32_t expected;
  };
  const Case cases[] = {
      {255, 128, 0, 33023},
      {0, 0, 255, 16711680},
      {0, 0, 0, 0},
      {255, 255, 255, 16777215},
      {1, 2, 3, 0x030201},
      // No masking: out-of-range components spill into the next byte.
      {256, 0, 0, 256},
      {0, 256, 0, 65536},
      {0, 0, 256, 16777216},
      {-1, 0, 0, -1},
      {0, 0, 32768, INT32_MIN},  // wraps in 32 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
    EXPECT_EQ(MakeRGB(c.r, c.g, c.b), c.expected);
  }
}

}  // namespace
}  // namespace vesk
