// The entity arrays' storage: blocks of 1000 entries that never move, with the length
// and capacity a std::vector of the same resizes would show.
#include "exchange/block_array.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "exchange/records.hpp"

namespace vesk {
namespace {

// Growing keeps every entry where it is: a reference taken into the first block still
// reads its value after the array has grown to many blocks.
TEST(BlockArray, EntriesNeverMoveWhileTheArrayGrows) {
  BlockArray<TJwwEntText> a;
  a.resize(1000);
  a[0].st = u"first";
  a[999].x1 = 9.0;
  const TJwwEntText* first = &a[0];
  const TJwwEntText* last_of_block = &a[999];
  for (size_t n = 2000; n <= 50000; n += 1000) {
    a.resize(n);
  }
  EXPECT_EQ(&a[0], first);
  EXPECT_EQ(&a[999], last_of_block);
  EXPECT_EQ(a[0].st, u"first");
  EXPECT_EQ(a[999].x1, 9.0);
  EXPECT_EQ(a.size(), 50000u);
  EXPECT_EQ(a.capacity(), 50000u);
}

// Lengths on both sides of a block boundary, growing and shrinking: the length is the
// one asked for, the capacity whole blocks, and every entry past the old length fresh
// (a shrunk entry does not come back when the array grows again).
TEST(BlockArray, ResizeAcrossBlockBoundaries) {
  struct Case {
    size_t from, to;
    size_t capacity;
  };
  const Case cases[] = {
      {0, 1, 1000},       {0, 1000, 1000},    {0, 1001, 2000},
      {999, 1000, 1000},  {1000, 1001, 2000}, {1000, 2999, 3000},
      {2001, 1000, 3000}, {2001, 0, 3000},    {1500, 1, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    BlockArray<TJwwEntLine> a;
    a.resize(c.from);
    for (size_t i = 0; i < c.from; ++i) {
      a[i].x1 = static_cast<double>(i) + 1.0;
    }
    a.resize(c.to);
    EXPECT_EQ(a.size(), c.to);
    EXPECT_EQ(a.empty(), c.to == 0);
    EXPECT_EQ(a.capacity(), c.capacity);
    a.resize(std::max(c.from, c.to));
    for (size_t i = 0; i < std::max(c.from, c.to); ++i) {
      const double want = i < std::min(c.from, c.to) ? static_cast<double>(i) + 1.0 : 0.0;
      ASSERT_EQ(a[i].x1, want) << i;
    }
  }
}

TEST(BlockArray, ClearKeepsTheBlocksReleaseGivesThemBack) {
  BlockArray<TJwwEntNo> a;
  EXPECT_EQ(a.capacity(), 0u);
  a.resize(1001);
  a[5].yn = 3;
  a.clear();
  EXPECT_EQ(a.size(), 0u);
  EXPECT_EQ(a.capacity(), 2000u);
  a.resize(6);
  EXPECT_EQ(a[5].yn, 0);
  a.release();
  EXPECT_EQ(a.size(), 0u);
  EXPECT_EQ(a.capacity(), 0u);
  a.resize(1);
  EXPECT_EQ(a[0].yn, 0);
}

// An entry whose construction fails after a number of successes stands for memory
// running out while a block is allocated.
struct Fragile {
  static inline int left = -1;  // constructions before one fails; -1 never
  Fragile() : value(0) {
    if (left == 0) {
      throw std::bad_alloc();
    }
    if (left > 0) {
      --left;
    }
  }
  int value;
};

// A failed resize changes neither the length nor any entry; the array stays usable.
TEST(BlockArray, FailedResizeLeavesLengthAndEntries) {
  for (const int fail_after : {0, 999, 1000, 1500}) {
    SCOPED_TRACE(fail_after);
    BlockArray<Fragile> a;
    a.resize(1000);
    a[999].value = 7;
    Fragile::left = fail_after;
    EXPECT_THROW(a.resize(3000), std::bad_alloc);
    Fragile::left = -1;
    EXPECT_EQ(a.size(), 1000u);
    EXPECT_EQ(a[999].value, 7);
    a.resize(3000);
    EXPECT_EQ(a.size(), 3000u);
    EXPECT_EQ(a[2999].value, 0);
  }
}

}  // namespace
}  // namespace vesk
