#include "common/large_block.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace vesk {
namespace {

// Every size holds its bytes; the huge page's block lies on a boundary of its size,
// which is what lets the kernel back it with one page.
TEST(LargeBlock, HoldsItsBytesAndTheHugePageIsAligned) {
  for (const size_t n : {size_t{1}, size_t{64} << 10, kHugePageBytes - 1, kHugePageBytes}) {
    SCOPED_TRACE(n);
    const LargeBlock block = AllocateBlock(n);
    ASSERT_NE(block, nullptr);
    std::memset(block.get(), 'x', n);
    EXPECT_EQ(block[n - 1], 'x');
    if (n == kHugePageBytes) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.get()) % kHugePageBytes, 0u);
    }
  }
}

}  // namespace
}  // namespace vesk
