/*
 * Checks the way from a drawing's bounds to the screen: FrameAround widens the bounds into a frame
 * with a margin, and FitFrame finds the scale and placement that show a frame on a surface. Frames
 * or surfaces that leave nothing to show must give a scale of exactly zero.
 */
#include "draw/frame.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace vesk::draw {
namespace {

constexpr double kEps = 1e-9;

TEST(FrameAround, MarginAndEmptyDrawings) {
  struct Case {
    const char* name;
    Bounds bounds;
    Frame expected;
  };
  // The margin is 5% of the longer side and goes on all four sides: 1000 gives 50, so 1000 by 500
  // becomes 1100 by 600. A lone point has no side to measure and gets a 10 by 10 frame centred on
  // it.
  const Case cases[] = {
      {"wide", {false, 0, 0, 1000, 500}, {-50, -50, 1100, 600}},
      {"tall", {false, 0, 0, 10, 100}, {-5, -5, 20, 110}},
      {"one point", {false, 3, 4, 3, 4}, {-2, -1, 10, 10}},
      {"nothing", {}, {-5, -5, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Frame f = FrameAround(c.bounds);
    EXPECT_DOUBLE_EQ(f.left, c.expected.left);
    EXPECT_DOUBLE_EQ(f.bottom, c.expected.bottom);
    EXPECT_DOUBLE_EQ(f.width, c.expected.width);
    EXPECT_DOUBLE_EQ(f.height, c.expected.height);
  }
}

// The whole frame shows, its aspect kept, centred on the side with room to spare; the
// drawing's y runs up, the surface's down.
TEST(FitFrame, WholeFrameCentredAspectKept) {
  struct Case {
    const char* name;
    Frame frame;
    double width, height, margin;
    double scale;
    DPoint bottom_left, top_right;  // of the frame, in pixels
  };
  // The smaller ratio wins. For the tall frame (300 - 16) / 100 is 2.84 and (406 - 16) / 200 is
  // 1.95, so it is 195 pixels wide and the spare 105 splits into 52.5 on each side.
  const Case cases[] = {
      {"tall frame in a tall pane", {0, 0, 100, 200}, 300, 406, 8, 1.95, {52.5, 398}, {247.5, 8}},
      {"wide frame",
       {-50, -50, 1100, 600},
       300,
       406,
       0,
       300.0 / 1100,
       {0, 284.818181818},
       {300, 121.181818182}},
      {"square in a square", {10, 20, 5, 5}, 100, 100, 10, 16, {10, 90}, {90, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Viewport v = FitFrame(c.frame, c.width, c.height, c.margin);
    EXPECT_NEAR(v.pixels_per_unit, c.scale, kEps);
    const DPoint bl = v.ToPixels({c.frame.left, c.frame.bottom});
    const DPoint tr = v.ToPixels({c.frame.left + c.frame.width, c.frame.bottom + c.frame.height});
    EXPECT_NEAR(bl.x, c.bottom_left.x, 1e-6);
    EXPECT_NEAR(bl.y, c.bottom_left.y, 1e-6);
    EXPECT_NEAR(tr.x, c.top_right.x, 1e-6);
    EXPECT_NEAR(tr.y, c.top_right.y, 1e-6);
  }
}

TEST(FitFrame, NoScaleForASurfaceSmallerThanItsMarginsOrAFrameWithoutSize) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    Frame frame;
    double width, height;
  };
  // With a margin of 8 on both sides, a width of 16 leaves nothing. In the last case each number
  // is finite, but 1e308 + 1e308 is too large for a double.
  const Case cases[] = {
      {"surface within the margins", {0, 0, 10, 10}, 16, 300},
      {"no surface", {0, 0, 10, 10}, 0, 0},
      {"infinite width", {0, 0, inf, 10}, 300, 400},
      {"width not a number", {0, 0, nan, 10}, 300, 400},
      {"no height", {0, 0, 10, 0}, 300, 400},
      {"right edge overflows", {1e308, 0, 1e308, 10}, 300, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitFrame(c.frame, c.width, c.height, 8).pixels_per_unit, 0.0);
  }
  EXPECT_FALSE(IsDrawable({0, 0, inf, 10}));
  EXPECT_TRUE(IsDrawable({-1e300, 0, 1e300, 1e-300}));
}

}  // namespace
}  // namespace vesk::draw
