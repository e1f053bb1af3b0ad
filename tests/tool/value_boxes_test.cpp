/*
 * Checks box geometry with tables of boxes given as centre and half sizes. The first table settles
 * what counts as overlapping; the second compares each ClearingShift result with a worked
 * distance, then moves the box by it and asks Overlap again.
 */
#include "tool/value_boxes.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vesk {
namespace {

TEST(Overlap, InnerPointsOnlyTouchingIsNot) {
  // Spans x from -2 to 2, so an equal box centred at x = 4 shares only the edge x = 2.
  const ValueArea a{0, 0, 2, 1};
  struct Case {
    const char* what;
    ValueArea b;
    bool overlap;
  };
  const Case cases[] = {
      {"the same", {0, 0, 2, 1}, true},           {"side by side, touching", {4, 0, 2, 1}, false},
      {"a hair into it", {3.999, 0, 2, 1}, true}, {"above, touching", {0, 2, 2, 1}, false},
      {"corner to corner", {4, 2, 2, 1}, false},  {"far away", {100, 100, 2, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Overlap(a, c.b), c.overlap);
    EXPECT_EQ(Overlap(c.b, a), c.overlap);
  }
}

// The least shift along the direction after which the box overlaps none of the others:
// past each box in its way, through the gaps that are wide enough, never backwards.
TEST(ClearingShift, LeastShiftPastEveryBoxInTheWay) {
  const ValueArea moving{0, 0, 1, 1};
  const XPoint up{0, 1};
  struct Case {
    const char* what;
    std::vector<ValueArea> others;
    XPoint direction;
    long double shift;
  };
  // In the diagonal case either axis must reach 1 + 1 + 1 = 3: y does at 3 / 0.8 = 3.75, before x
  // at 3 / 0.6 = 5.
  const Case cases[] = {
      {"nothing in the way", {{5, 0, 1, 1}}, up, 0},
      {"one box where it stands", {{0, 1, 1, 1}}, up, 3},
      {"touching already", {{0, 2, 1, 1}}, up, 0},
      {"two boxes, the gap between too narrow", {{0, 0, 1, 1}, {0, 3, 1, 1}}, up, 5},
      {"two boxes, the gap between wide enough", {{0, 0, 1, 1}, {0, 4, 1, 1}}, up, 2},
      {"a box below reaching into it", {{0, -2, 1, 1.5}}, up, 0.5},
      {"diagonal", {{1, 1, 1, 1}}, {0.6L, 0.8L}, 3.75},
      {"along x", {{1, 0, 1, 1}}, {1, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const long double t = ClearingShift(moving, c.direction, c.others);
    EXPECT_NEAR(static_cast<double>(t), static_cast<double>(c.shift), 1e-12);
    const ValueArea moved{moving.cx + t * c.direction.x, moving.cy + t * c.direction.y, moving.hw,
                          moving.hh};
    for (const ValueArea& o : c.others) {
      // Shrunk by a hair, since rounding in the shift could turn mere touching into a tiny
      // overlap.
      EXPECT_FALSE(Overlap(moved, {o.cx, o.cy, o.hw * (1 - 1e-12L), o.hh * (1 - 1e-12L)}));
    }
  }
}

}  // namespace
}  // namespace vesk
