// Ellipses and the spans of their arcs, as circles, arcs and the round solids of an
// exchange file give them.
#pragma once

#include <vector>

#include "draw/point.hpp"

namespace vesk::draw {

constexpr double kFullTurn = 360.0;

// An ellipse (a circle when he is 1): centre, radius along its own x axis, the ratio of
// the other radius to it, and the turn of its x axis in degrees counter-clockwise.
struct Ellipse {
  DPoint centre;
  double r = 0.0;
  double he = 1.0;
  double ka = 0.0;
  // The point at parameter angle t degrees, measured in the ellipse's own axes.
  DPoint At(double t) const;
  friend bool operator==(const Ellipse&, const Ellipse&) = default;
};

// True when a span (degrees, either sign) draws the whole ellipse: it is a full turn or
// none, give or take what the file's 15 digits leave.
bool IsWholeTurn(double span);

// The span a filled round solid covers: a full turn where IsWholeTurn(da), else da.
double FilledSpan(double da);

// The counter-clockwise span from sa to ea in (0, 360], 360 when they meet.
double CcwSpan(double sa, double ea);

// steps + 1 points of e from parameter angle sa over span degrees (negative spans run
// clockwise), both ends included: a polyline for back ends without elliptical arcs.
// Fewer than 1 step counts as 1.
std::vector<DPoint> ArcPoints(const Ellipse& e, double sa, double span, int steps);

}  // namespace vesk::draw
