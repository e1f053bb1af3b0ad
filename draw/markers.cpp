#include "draw/markers.hpp"

#include <cmath>
#include <numbers>

namespace vesk::draw {

namespace {

using Kind = MarkerPart::Kind;

// Turns the paper-millimetre outline (u along the direction the mark points, v to its
// left) onto the drawing.
class Placement {
 public:
  Placement(DPoint at, double ang, double unit)
      : at_(at),
        cos_(std::cos(ang * std::numbers::pi / 180.0) * unit),
        sin_(std::sin(ang * std::numbers::pi / 180.0) * unit),
        unit_(unit) {}
  DPoint operator()(double u, double v) const {
    return {at_.x + u * cos_ - v * sin_, at_.y + u * sin_ + v * cos_};
  }
  MarkerPart Poly(Kind kind, bool filled, const std::vector<DPoint>& local) const {
    MarkerPart part{kind, filled, {}, 0.0};
    for (const DPoint& p : local) {
      part.points.push_back((*this)(p.x, p.y));
    }
    return part;
  }
  MarkerPart Circle(double r, bool filled) const {
    return {Kind::kCircle, filled, {at_}, r * std::abs(unit_)};
  }

 private:
  DPoint at_;
  double cos_;
  double sin_;
  double unit_;
};

constexpr double L = kArrowLengthMm;
constexpr double W = kArrowHalfWidthMm;
constexpr double S = kSmallMarkMm;

const std::vector<DPoint> kTriangle = {{0, 0}, {-L, W}, {-L, -W}};
const std::vector<DPoint> kChevron = {{-L, W}, {0, 0}, {-L, -W}};
const std::vector<DPoint> kSquare = {{-S, -S}, {S, -S}, {S, S}, {-S, S}};
const std::vector<DPoint> kSlash = {{-S, -S}, {S, S}};
// Item 11 carries the same sign as item 1; a bar across its base, wider than the
// triangle, tells it apart even where the dimension line runs through it.
const std::vector<DPoint> kBaseBar = {{-L, 1.5 * W}, {-L, -1.5 * W}};

// One wave of a tilde on the slash's diagonal; its ends are the slash's ends, so it
// stays within the room of 1.25 * sqrt 2.
std::vector<DPoint> Tilde() {
  constexpr int kSteps = 8;
  constexpr double kWave = 0.45;
  const double c = std::sqrt(0.5);
  std::vector<DPoint> points;
  for (int i = 0; i <= kSteps; ++i) {
    const double s = -1.0 + 2.0 * i / kSteps;
    const double a = s * S * std::numbers::sqrt2;
    const double b = kWave * std::sin(std::numbers::pi * s);
    points.push_back({(a - b) * c, (a + b) * c});
  }
  return points;
}

std::vector<MarkerPart> Cross(const Placement& place) {
  constexpr double C = kCrossMm;
  return {place.Poly(Kind::kPolyline, false, {{-C, -C}, {C, C}}),
          place.Poly(Kind::kPolyline, false, {{-C, C}, {C, -C}})};
}

}  // namespace

std::vector<MarkerPart> MarkerShape(int32_t cod, DPoint at, double ang, double unit) {
  const Placement place(at, ang, unit);
  switch (cod) {
    case 1:
      return {place.Poly(Kind::kPolygon, false, kTriangle)};
    case 2:
      return {place.Poly(Kind::kPolygon, false, kSquare)};
    case 3:
      return {place.Circle(S, false), place.Circle(kCentreDotMm, true)};
    case 4:
      return {place.Circle(S, false)};
    case 5:
      return {place.Poly(Kind::kPolygon, true, kSquare)};
    case 6:
      return {place.Poly(Kind::kPolygon, true, kTriangle)};
    case 7:
      return {place.Circle(S, true)};
    case 8:
      return {place.Poly(Kind::kPolyline, false, Tilde())};
    case 9:
      return {place.Poly(Kind::kPolyline, false, kChevron)};
    case 10:
      return {place.Poly(Kind::kPolyline, false, kSlash)};
    case 11:
      return {place.Poly(Kind::kPolygon, false, kTriangle),
              place.Poly(Kind::kPolyline, false, kBaseBar)};
    default:
      return Cross(place);
  }
}

}  // namespace vesk::draw
