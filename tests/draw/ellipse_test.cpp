/*
 * Checks ellipse geometry in degrees: points by parameter angle, the counter-clockwise span
 * between two angles, the test for a full turn and the sampling of an arc. Coordinates and spans
 * are compared within kEps because the trigonometry rounds.
 */
#include "draw/ellipse.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vesk::draw {
namespace {

constexpr double kEps = 1e-9;

TEST(Ellipse, ParameterAngleInItsOwnAxes) {
  struct Case {
    Ellipse e;
    double t;
    DPoint expected;
  };
  // The parameter angle counts from the major axis, before the tilt. With radius 10, ratio 0.5 and
  // tilt 90, parameter 90 is (0, 5) in the ellipse's own axes, which turns to (-5, 0).
  const Case cases[] = {
      {{{0, 0}, 10, 1, 0}, 90, {0, 10}},
      {{{5, 5}, 10, 0.5, 0}, 90, {5, 10}},
      {{{0, 0}, 10, 0.5, 90}, 0, {0, 10}},  // the major axis turned up
      {{{0, 0}, 10, 0.5, 90}, 90, {-5, 0}},
      {{{0, 0}, 10, -0.5, 0}, 90, {0, -5}},  // a negative ratio mirrors
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const DPoint p = c.e.At(c.t);
    EXPECT_NEAR(p.x, c.expected.x, kEps);
    EXPECT_NEAR(p.y, c.expected.y, kEps);
  }
}

TEST(CcwSpan, CounterClockwiseAndAWholeTurnWhenTheEndsMeet) {
  struct Case {
    double sa;
    double ea;
    double span;
  };
  // From 270 to 90 the difference is -180, so a turn is added to give 180. Ends in the same
  // direction give 360, not 0.
  const Case cases[] = {
      {0, 90, 90}, {270, 90, 180}, {90, 0, 270}, {0, 0, 360}, {10, 370, 360}, {-90, 0, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sa << " to " << c.ea);
    EXPECT_NEAR(CcwSpan(c.sa, c.ea), c.span, kEps);
  }
}

TEST(IsWholeTurn, BothSidesOfTheFifteenDigitLimit) {
  EXPECT_TRUE(IsWholeTurn(0));
  EXPECT_TRUE(IsWholeTurn(360));
  EXPECT_TRUE(IsWholeTurn(-360));
  // This is 1e-10 short of a turn and still counts, while 1e-8 short does not.
  EXPECT_TRUE(IsWholeTurn(359.9999999999));
  EXPECT_FALSE(IsWholeTurn(359.99999999));
  EXPECT_FALSE(IsWholeTurn(1e-8));
  EXPECT_FALSE(IsWholeTurn(-90));
}

TEST(ArcPoints, BothEndsIncludedEitherWay) {
  const Ellipse circle{{0, 0}, 10, 1, 0};
  const std::vector<DPoint> ccw = ArcPoints(circle, 0, 90, 2);
  ASSERT_EQ(ccw.size(), 3u);
  EXPECT_NEAR(ccw[1].x, 10 * std::sqrt(0.5), kEps);
  EXPECT_NEAR(ccw[1].y, 10 * std::sqrt(0.5), kEps);
  EXPECT_NEAR(ccw[2].y, 10, kEps);
  const std::vector<DPoint> cw = ArcPoints(circle, 0, -90, 0);  // at least one step
  ASSERT_EQ(cw.size(), 2u);
  EXPECT_NEAR(cw[1].y, -10, kEps);
}

}  // namespace
}  // namespace vesk::draw
