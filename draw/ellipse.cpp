#include "draw/ellipse.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk::draw {

namespace {

// A span this close to a full turn, or to none, draws the whole ellipse: the file's
// numbers carry 15 digits at most.
constexpr double kTurnEpsDeg = 1e-9;

double Radians(double deg) { return deg * std::numbers::pi / 180.0; }

}  // namespace

DPoint Ellipse::At(double t) const {
  const double u = r * std::cos(Radians(t));
  const double v = r * he * std::sin(Radians(t));
  const double c = std::cos(Radians(ka));
  const double s = std::sin(Radians(ka));
  return {centre.x + u * c - v * s, centre.y + u * s + v * c};
}

bool IsWholeTurn(double span) {
  return std::abs(span) < kTurnEpsDeg || std::abs(span) > kFullTurn - kTurnEpsDeg;
}

double FilledSpan(double da) { return IsWholeTurn(da) ? kFullTurn : da; }

double CcwSpan(double sa, double ea) {
  double span = std::fmod(ea - sa, kFullTurn);
  if (span < 0.0) {
    span += kFullTurn;
  }
  return span < kTurnEpsDeg ? kFullTurn : span;
}

std::vector<DPoint> ArcPoints(const Ellipse& e, double sa, double span, int steps) {
  steps = std::max(steps, 1);
  std::vector<DPoint> points;
  points.reserve(static_cast<size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    points.push_back(e.At(sa + span * i / steps));
  }
  return points;
}

}  // namespace vesk::draw
