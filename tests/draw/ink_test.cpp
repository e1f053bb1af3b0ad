#include "draw/ink.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vesk::draw {
namespace {

TEST(DashPixels, SolidOnlyForLineTypeOne) {
  EXPECT_TRUE(DashPixels(1).empty());
  std::set<std::vector<double>> patterns;
  for (int32_t ltp = 2; ltp <= 9; ++ltp) {
    SCOPED_TRACE(ltp);
    EXPECT_FALSE(DashPixels(ltp).empty());
    patterns.insert(DashPixels(ltp));
  }
  EXPECT_EQ(patterns.size(), 8u);  // a pattern of its own for each basic type
  for (int32_t ltp : {0, -1, 10, 11, 19, 31, 1000}) {
    SCOPED_TRACE(ltp);
    EXPECT_FALSE(DashPixels(ltp).empty());
  }
}

}  // namespace
}  // namespace vesk::draw
