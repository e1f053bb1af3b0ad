// The shapes of the point markers ("pt x y bai ang cod"). The end-mark items 1 to 11
// of the dimension tool send codes 1 to 11; each shape takes along the dimension line
// exactly the room the tool leaves for it, so the picture shows whether a mark and the
// cut of the line agree.
#pragma once

#include <cstdint>
#include <vector>

#include "draw/point.hpp"

namespace vesk::draw {

// One piece of a marker, in drawing units.
struct MarkerPart {
  enum class Kind { kPolyline, kPolygon, kCircle };
  Kind kind = Kind::kPolyline;
  bool filled = false;
  std::vector<DPoint> points;  // a circle's centre is points[0]
  double r = 0.0;              // circle radius
  friend bool operator==(const MarkerPart&, const MarkerPart&) = default;
};

// The paper-millimetre sizes of the shapes.
constexpr double kArrowLengthMm = 7.5;     // items 1, 6, 9, 11
constexpr double kArrowHalfWidthMm = 2.0;  // about 15 degrees each side, as the line arrow
constexpr double kSmallMarkMm = 1.25;      // half a square, a circle's radius
constexpr double kCentreDotMm = 0.35;      // tells the small circle (3) from the circle (4)
constexpr double kCrossMm = 1.0;           // the generic cross of an unknown code

// The marker of code cod at at, pointing in the direction ang (degrees counter-clockwise):
// an arrow has its tip at at and its body back along ang + 180. unit is the drawing
// length of one paper millimetre of the marker (bai times the layer group's scale).
// Codes outside 1 to 11 give a small cross.
std::vector<MarkerPart> MarkerShape(int32_t cod, DPoint at, double ang, double unit);

}  // namespace vesk::draw
