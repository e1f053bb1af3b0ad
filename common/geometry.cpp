#include "common/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/tolerances.hpp"

namespace vesk {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the geometry steps are carried in the 80-bit extended format");

// pi and the full turn written to 14 decimals, 3.2e-15 and 7.2e-15 below the true
// values; angles from these helpers carry exactly these digits. The construction's
// own conversions use full pi.
constexpr long double kPiShort = 3.14159265358979L;
constexpr long double kFullTurnShort = 6.28318530717958L;
constexpr long double kRadiansPerDegree = kPiShort / 180.0L;

// Both components below this (drawing units) make a vector without direction.
constexpr long double kZeroVectorEps = 1e-14L;
// Two values (lengths or radians) this close or closer count as the same. This is
// 1e-10 itself; the double written 1e-10 lies 3.6e-27 above it and is outside.
constexpr long double kSameValueEps = kSameLengthEps;
// Grid (drawing units, or slope units for slopes) on which segment intersection
// decides "zero" and widens the segments' bounding boxes.
constexpr long double kIntersectEps = 1e-8L;

// True when d rounds to zero on the kIntersectEps grid. The half is added before
// truncating toward zero, so the window is -1.5e-8 < d < 0.5e-8, not symmetric.
bool IsZeroOnIntersectGrid(long double d) { return std::trunc(d / kIntersectEps + 0.5L) == 0.0L; }

bool WithinWidened(long double v, double end1, double end2) {
  const long double lo = static_cast<long double>(std::min(end1, end2)) - kIntersectEps;
  const long double hi = static_cast<long double>(std::max(end1, end2)) + kIntersectEps;
  return lo <= v && v <= hi;
}

bool InBox(double X, double Y, double xa, double ya, double xb, double yb) {
  return WithinWidened(X, xa, xb) && WithinWidened(Y, ya, yb);
}

// Slope of the segment; the caller has ruled out a vertical one.
double Slope(double xa, double ya, double xb, double yb) {
  return static_cast<double>((static_cast<long double>(yb) - ya) /
                             (static_cast<long double>(xb) - xa));
}

// Y on the line of slope m through (xa, ya) at x.
double YOnLine(double x, double xa, double ya, double m) {
  return static_cast<double>((static_cast<long double>(x) - xa) * m + ya);
}

}  // namespace

void RotatePoint(double px, double py, double cx, double cy, double angle, double& x, double& y) {
  const long double a = angle * kRadiansPerDegree;
  const long double c = std::cos(a);
  const long double s = std::sin(a);
  const long double dx = static_cast<long double>(px) - cx;
  const long double dy = static_cast<long double>(py) - cy;
  x = static_cast<double>(cx + c * dx - s * dy);
  y = static_cast<double>(cy + s * dx + c * dy);
}

double LineAngle(double dx, double dy) {
  if (std::fabs(static_cast<long double>(dx)) < kZeroVectorEps &&
      std::fabs(static_cast<long double>(dy)) < kZeroVectorEps) {
    return 0.0;
  }
  long double a = std::atan2(static_cast<long double>(dy), static_cast<long double>(dx));
  if (SameValueEps(0.0, static_cast<double>(a))) {
    return 0.0;
  }
  if (a < 0) {
    a += kFullTurnShort;
  }
  return static_cast<double>(a);
}

double LineAngleDeg(double dx, double dy) {
  return static_cast<double>(LineAngle(dx, dy) / kRadiansPerDegree);
}

double PointDistance(double x1, double y1, double x2, double y2) {
  const long double dx = static_cast<long double>(x1) - x2;
  const long double dy = static_cast<long double>(y1) - y2;
  return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

bool SameValueEps(double a, double b) {
  return std::fabs(static_cast<long double>(b) - a) <= kSameValueEps;
}

int32_t SegmentIntersect(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4, double& X, double& Y) {
  const bool firstVertical = IsZeroOnIntersectGrid(static_cast<long double>(x1) - x2);
  const bool secondVertical = IsZeroOnIntersectGrid(static_cast<long double>(x3) - x4);
  double x = 0.0;
  double y = 0.0;
  if (firstVertical && secondVertical) {
    return kNoIntersection;
  }
  if (firstVertical) {
    x = x1;
    y = YOnLine(x1, x3, y3, Slope(x3, y3, x4, y4));
  } else if (secondVertical) {
    x = x3;
    y = YOnLine(x3, x1, y1, Slope(x1, y1, x2, y2));
  } else {
    // Slopes and intercepts are kept as doubles, so the crossing is computed from
    // their rounded values.
    const double m1 = Slope(x1, y1, x2, y2);
    const double c1 = static_cast<double>(y1 - static_cast<long double>(m1) * x1);
    const double m2 = Slope(x3, y3, x4, y4);
    const double c2 = static_cast<double>(y3 - static_cast<long double>(m2) * x3);
    if (IsZeroOnIntersectGrid(static_cast<long double>(m1) - m2)) {
      return kNoIntersection;
    }
    x = static_cast<double>((static_cast<long double>(c2) - c1) /
                            (static_cast<long double>(m1) - m2));
    y = static_cast<double>(static_cast<long double>(m1) * x + c1);
  }
  X = x;
  Y = y;
  return InBox(x, y, x1, y1, x2, y2) && InBox(x, y, x3, y3, x4, y4) ? kSegmentsCross
                                                                    : kLinesCrossOutside;
}

}  // namespace vesk
