#include "common/geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace vesk {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct RotateCase {
  double px, py, cx, cy, angle;
  double x, y;
  double tolerance;
};

TEST(RotatePointTest, TurnsCounterClockwiseAboutCentre) {
  const RotateCase cases[] = {
      // The short pi leaves cos 90 at 1.6e-15 instead of 0.
      {1, 0, 0, 0, 90, 0, 1, 2e-15},
      {1, 0, 0, 0, -90, 0, -1, 2e-15},
      {2, 0, 1, 0, 180, 0, 0, 4e-15},
      {3, 4, 1, 1, 0, 3, 4, 0},
      {5, 7, 5, 7, 33, 5, 7, 0},  // the centre maps to itself exactly
      {10, 0, 0, 0, 45, std::sqrt(50.0), std::sqrt(50.0), 1e-14},
      {0, 0, 100, 50, 270, 50, 150, 1e-12},
  };
  for (const RotateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.px << ", " << c.py << ") about (" << c.cx << ", "
                                    << c.cy << ") by " << c.angle);
    double x = -1;
    double y = -1;
    RotatePoint(c.px, c.py, c.cx, c.cy, c.angle, x, y);
    EXPECT_NEAR(x, c.x, c.tolerance);
    EXPECT_NEAR(y, c.y, c.tolerance);
  }
}

// Degrees are converted with pi as 3.14159265358979, so a half turn leaves the sine
// of the missing 3.2384626e-15 in y; full pi would leave 1e-16 or less.
TEST(RotatePointTest, HalfTurnShowsShortPi) {
  double x = 0;
  double y = 0;
  RotatePoint(1, 0, 0, 0, 180, x, y);
  EXPECT_EQ(x, -1.0);
  EXPECT_NEAR(y, 3.2384626433832795e-15, 1e-18);
}

TEST(RotatePointTest, TurningBackReturnsThePoint) {
  for (int32_t i = 0; i <= 200; ++i) {
    const double angle = -720 + 7.3 * i;
    for (int32_t j = 0; j <= 5; ++j) {
      const double px = -1000 + 370.5 * j;
      SCOPED_TRACE(testing::Message() << "angle " << angle << ", px " << px);
      double x = 0;
      double y = 0;
      RotatePoint(px, 12.25, 3, -8, -angle, x, y);
      RotatePoint(x, y, 3, -8, angle, x, y);
      EXPECT_NEAR(x, px, 1e-12);
      EXPECT_NEAR(y, 12.25, 1e-12);
    }
  }
}

struct AngleCase {
  double dx, dy;
  double radians;
};

TEST(LineAngleTest, DirectionInZeroToFullTurn) {
  const AngleCase cases[] = {
      {1, 0, 0},
      {0, 0, 0},
      {1e-15, -1e-15, 0},  // shorter than 1e-14: no direction
      {0, 1e-15, 0},
      {0, 2e-14, kPi / 2},
      {1, -1e-12, 0},  // within 1e-10 of zero
      {1, 1e-12, 0},
      {1, -2e-10, 6.28318530717958 - 2e-10},
      {0, 1, kPi / 2},
      {-1, 0, kPi},
      {0, -1, 4.7123889803846835},  // the short full turn minus pi/2
      {1, -1, 5.4977871437821317},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "LineAngle(" << c.dx << ", " << c.dy << ")");
    EXPECT_EQ(LineAngle(c.dx, c.dy), c.radians);
  }
}

TEST(LineAngleTest, ResultStaysBelowShortFullTurn) {
  for (int32_t i = 1; i <= 100; ++i) {
    const double a = LineAngle(1, -1e-11 * i);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 6.28318530717958);
  }
}

TEST(LineAngleDegTest, DegreesThroughShortDegreeFactor) {
  const AngleCase cases[] = {
      {1, 0, 0},
      {0, 0, 0},
      {-1, 0, 180.00000000000017},  // pi over the short degree factor
      {1, 1, 45.000000000000043},
      {0, -1, 269.99999999999989},
      {1, -1e-12, 0},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "LineAngleDeg(" << c.dx << ", " << c.dy << ")");
    EXPECT_EQ(LineAngleDeg(c.dx, c.dy), c.radians);
  }
}

TEST(PointDistanceTest, Distances) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5);
  EXPECT_EQ(PointDistance(3, 4, 0, 0), 5);
  EXPECT_EQ(PointDistance(-1, -1, -1, -1), 0);
  EXPECT_EQ(PointDistance(100, 0, 100, 1000), 1000);
}

// Squares of doubles this large or small leave the double range; extended keeps them.
TEST(PointDistanceTest, ExtendedIntermediateNeitherOverflowsNorUnderflows) {
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 1e200, 1e200), std::sqrt(2.0) * 1e200);
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3e-200, 4e-200), 5e-200);
}

TEST(SameValueEpsTest, BothSidesOfTenToMinusTen) {
  // The bound is 1e-10 itself; the double written 1e-10 lies 3.6e-27 above it.
  const long double bound = 1e-10L;
  const double high = static_cast<double>(bound);
  const double low = static_cast<double>(bound - high);  // bound = high + low exactly
  struct {
    double a, b;
    bool same;
  } const cases[] = {
      {0, 5e-11, true},
      {3, 3, true},
      {0, 2e-10, false},
      {-low, high, true},  // exactly on the bound: included
      {-low, std::nextafter(high, 1.0), false},
      {0, std::nextafter(1e-10, 0.0), true},
      {0, 1e-10, false},
      {1e-10, 0, false},
      {1, 1 + 5e-11, true},
      {-4e-11, 5e-11, true},
      {-5e-11, 5e-11, false},  // the doubles add up to just over 1e-10
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "SameValueEps(" << c.a << ", " << c.b << ")");
    EXPECT_EQ(SameValueEps(c.a, c.b), c.same);
  }
}

struct IntersectCase {
  const char* name;
  double x1, y1, x2, y2, x3, y3, x4, y4;
  int32_t result;
  double X, Y;  // NaN: left untouched
};

constexpr double kUntouched = std::numeric_limits<double>::quiet_NaN();

TEST(SegmentIntersectTest, Cases) {
  const IntersectCase cases[] = {
      {"vertical first, crossing", 0, 0, 0, 10, -5, 5, 5, 5, kSegmentsCross, 0, 5},
      {"vertical first, outside", 0, 0, 0, 10, 1, 12, 5, 12, kLinesCrossOutside, 0, 12},
      {"vertical second", -5, 5, 5, 5, 0, 0, 0, 10, kSegmentsCross, 0, 5},
      {"both vertical", 0, 0, 0, 10, 3, 0, 3, 10, kNoIntersection, kUntouched, kUntouched},
      {"parallel", 0, 0, 10, 10, 0, 1, 10, 11, kNoIntersection, kUntouched, kUntouched},
      {"collinear overlap", 0, 0, 10, 10, 5, 5, 20, 20, kNoIntersection, kUntouched, kUntouched},
      {"diagonals", 0, 0, 10, 10, 0, 10, 10, 0, kSegmentsCross, 5, 5},
      {"meet at an end", 0, 0, 10, 0, 10, -5, 10, 5, kSegmentsCross, 10, 0},
      {"outside the first", 0, 0, 1, 1, 5, 0, 5, 10, kLinesCrossOutside, 5, 5},
      {"degenerate point on line", 3, 0, 3, 0, 0, 0, 10, 0, kSegmentsCross, 3, 0},
      {"degenerate point off line", 3, 3, 3, 3, 0, 0, 10, 0, kLinesCrossOutside, 3, 0},
      {"two degenerate points", 3, 3, 3, 3, 4, 4, 4, 4, kNoIntersection, kUntouched, kUntouched},
  };
  for (const IntersectCase& c : cases) {
    SCOPED_TRACE(c.name);
    double X = kUntouched;
    double Y = kUntouched;
    EXPECT_EQ(SegmentIntersect(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, X, Y), c.result);
    if (std::isnan(c.X)) {
      EXPECT_TRUE(std::isnan(X) && std::isnan(Y)) << X << ", " << Y;
    } else {
      EXPECT_DOUBLE_EQ(X, c.X);
      EXPECT_DOUBLE_EQ(Y, c.Y);
    }
  }
}

// x1 - x2 counts as zero on the 1e-8 grid for -1.5e-8 < d < 0.5e-8: the half is added
// before truncating toward zero. Paired with a vertical second segment, "zero" gives
// two vertical segments (no result), anything else a crossing.
TEST(SegmentIntersectTest, AsymmetricZeroWindow) {
  struct {
    double d;
    bool zero;
  } const cases[] = {
      {0, true},       {0.4e-8, true},   {0.6e-8, false}, {-0.4e-8, true},
      {-1.4e-8, true}, {-1.6e-8, false}, {1e-8, false},   {-1e-8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x1 - x2 = " << c.d);
    double X = kUntouched;
    double Y = kUntouched;
    const int32_t result = SegmentIntersect(c.d, 0, 0, 10, 5, 0, 5, 10, X, Y);
    EXPECT_EQ(result == kNoIntersection, c.zero) << result;
  }
}

// Slopes whose difference m1 - m2 counts as zero on the same grid are parallel.
TEST(SegmentIntersectTest, NearlyParallelSlopes) {
  struct {
    double slopeDifference;  // m1 - m2
    int32_t result;
  } const cases[] = {
      {-1.4e-8, kNoIntersection},
      {0.4e-8, kNoIntersection},
      {-1.6e-8, kLinesCrossOutside},
      {0.6e-8, kLinesCrossOutside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "m1 - m2 = " << c.slopeDifference);
    double X = kUntouched;
    double Y = kUntouched;
    EXPECT_EQ(SegmentIntersect(0, 0, 1, 1, 0, 1, 1, 2 - c.slopeDifference, X, Y), c.result);
    EXPECT_EQ(std::isnan(X), c.result == kNoIntersection);
  }
}

// The bounding boxes are widened by 1e-8 on every side, bounds included.
TEST(SegmentIntersectTest, BothSidesOfWidenedBox) {
  struct {
    double beyond;
    int32_t result;
  } const cases[] = {
      {0, kSegmentsCross},           {0.5e-8, kSegmentsCross},   {0.99e-8, kSegmentsCross},
      {1.01e-8, kLinesCrossOutside}, {2e-8, kLinesCrossOutside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "beyond by " << c.beyond);
    double X = 0;
    double Y = 0;
    // A vertical line just right of the horizontal segment's right end, and just
    // left of its left end.
    EXPECT_EQ(SegmentIntersect(5 + c.beyond, -1, 5 + c.beyond, 1, -5, 0, 5, 0, X, Y), c.result);
    EXPECT_EQ(SegmentIntersect(-5 - c.beyond, -1, -5 - c.beyond, 1, -5, 0, 5, 0, X, Y), c.result);
    // The horizontal line just above the vertical segment's top.
    EXPECT_EQ(SegmentIntersect(0, 0, 0, 10, -5, 10 + c.beyond, 5, 10 + c.beyond, X, Y), c.result);
  }
}

}  // namespace
}  // namespace vesk
