/*
 * Checks how DashPieces cuts a polyline into the stretches to draw, given alternating dash and gap
 * lengths. One table pins the points of every piece, and a second test feeds in infinite
 * coordinates. Points may differ by 1e-9, but piece and point counts must match exactly.
 */
#include "draw/dashes.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vesk::draw {
namespace {

using Pieces = std::vector<std::vector<DPoint>>;

TEST(DashPieces, PatternRunsOnAcrossCorners) {
  struct Case {
    const char* name;
    std::vector<DPoint> path;
    std::vector<double> pattern;
    Pieces expected;
  };
  // Round the corner, {6, 3} draws from 0 to 6, skips to 9, draws to 15 and starts again at 18.
  // The dash from 9 to 15 passes the corner at 10, so it keeps that vertex as a middle point.
  const Case cases[] = {
      {"solid", {{0, 0}, {10, 0}}, {}, {{{0, 0}, {10, 0}}}},
      {"dashes along a line", {{0, 0}, {10, 0}}, {4, 2}, {{{0, 0}, {4, 0}}, {{6, 0}, {10, 0}}}},
      {"a dash round a corner",
       {{0, 0}, {10, 0}, {10, 10}},
       {6, 3},
       {{{0, 0}, {6, 0}}, {{9, 0}, {10, 0}, {10, 5}}, {{10, 8}, {10, 10}}}},
      {"a gap at the end", {{0, 0}, {5, 0}}, {4, 2}, {{{0, 0}, {4, 0}}}},
      {"dash, dot, dash",
       {{0, 0}, {0, -20}},
       {12, 3, 2, 3},
       {{{0, 0}, {0, -12}}, {{0, -15}, {0, -17}}}},
      {"a pattern too short to see is solid", {{0, 0}, {3, 0}}, {0.1, 0.1}, {{{0, 0}, {3, 0}}}},
      {"a single point draws nothing", {{1, 1}}, {4, 2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pieces pieces = DashPieces(c.path, c.pattern);
    ASSERT_EQ(pieces.size(), c.expected.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      ASSERT_EQ(pieces[i].size(), c.expected[i].size()) << i;
      for (size_t k = 0; k < pieces[i].size(); ++k) {
        EXPECT_NEAR(pieces[i][k].x, c.expected[i][k].x, 1e-9) << i << " " << k;
        EXPECT_NEAR(pieces[i][k].y, c.expected[i][k].y, 1e-9) << i << " " << k;
      }
    }
  }
}

// A segment of infinite length (a point the screen cannot hold) is left out rather than
// cut into endless dashes.
TEST(DashPieces, InfiniteSegmentsAreLeftOut) {
  const double inf = std::numeric_limits<double>::infinity();
  // In the second segment the x difference is inf - inf, so its length is not a number rather than
  // infinite.
  const Pieces pieces = DashPieces({{0, 0}, {inf, 0}, {inf, 5}}, {4, 2});
  EXPECT_TRUE(pieces.empty());
}

}  // namespace
}  // namespace vesk::draw
