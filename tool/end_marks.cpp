#include "tool/end_marks.hpp"

#include <cmath>

#include "common/geometry.hpp"
#include "common/tolerances.hpp"

namespace vesk {
namespace {

// Rooms of the point markers before the marker scale: the triangles and the "＞"
// reach 7.5 along the line, the small squares and circles 1.25, the two slanted
// marks 1.25 along their diagonal.
constexpr long double kLongMarkRoom = 7.5L;
constexpr long double kShortMarkRoom = 1.25L;
// An overshoot this short or shorter (drawing units) is not drawn.
constexpr long double kOvershootEps = kSameLengthEps;

long double MarkerRoom(EndMarkKind kind) {
  switch (kind) {
    case EndMarkKind::kTriangle:
    case EndMarkKind::kFilledTriangle:
    case EndMarkKind::kChevron:
    case EndMarkKind::kTriangleAlt:
      return kLongMarkRoom;
    case EndMarkKind::kTilde:
    case EndMarkKind::kSlash:
      return kShortMarkRoom * std::sqrt(2.0L);
    default:  // the squares and circles
      return kShortMarkRoom;
  }
}

// What one foot gets.
struct FootEnd {
  DPoint at;
  DPoint other;
  EndMarkKind kind = EndMarkKind::kLineArrow;
  bool valueBeyond = false;  // the value lies beyond this foot
};

// Direction of the mark at `at` in degrees: from the other foot towards it, turned
// round when the ends are reversed, kept below 360.
long double MarkAngle(const FootEnd& end, bool reversed) {
  const double dx = static_cast<double>(static_cast<long double>(end.at.x) - end.other.x);
  const double dy = static_cast<double>(static_cast<long double>(end.at.y) - end.other.y);
  long double phi = static_cast<long double>(LineAngleDeg(dx, dy)) + (reversed ? 180.0L : 0.0L);
  if (phi >= 360.0L) {
    phi -= 360.0L;
  }
  return phi;
}

EndMark BuildEnd(const FootEnd& end, bool reversed, long double extension,
                 const EndMarkSettings& marks) {
  EndMark mark;
  const long double phi = MarkAngle(end, reversed);
  const long double outward = phi + 180.0L;  // along the line, away from the tip's side
  const XPoint at{end.at.x, end.at.y};
  if (reversed && end.valueBeyond) {
    mark.turnout.push_back(SegmentOf(at, AlongDegrees(end.at, extension, outward)));
  } else if (reversed && marks.Overshoot > kOvershootEps) {
    mark.turnout.push_back(SegmentOf(at, AlongDegrees(end.at, marks.Overshoot, outward)));
  }
  if (end.kind == EndMarkKind::kLineArrow) {
    const long double stroke = marks.ArrowLength * marks.Scale;
    mark.strokes.push_back(SegmentOf(at, AlongDegrees(end.at, stroke, outward + marks.ArrowAngle)));
    mark.strokes.push_back(SegmentOf(at, AlongDegrees(end.at, stroke, outward - marks.ArrowAngle)));
    return mark;
  }
  mark.marker.push_back(
      {end.at, marks.MarkScale, static_cast<double>(phi), static_cast<int32_t>(end.kind)});
  return mark;
}

}  // namespace

long double EndMarkRoom(EndMarkKind kind, const EndMarkSettings& marks) {
  if (kind == EndMarkKind::kLineArrow) {
    return marks.ArrowLength * std::cos(DegreesToRadians(marks.ArrowAngle)) * marks.Scale;
  }
  return MarkerRoom(kind) * marks.MarkScale * marks.Scale;
}

bool EndsReversed(const EndMarkSettings& marks, double length, ValuePlace place) {
  if (place != ValuePlace::kInside) {
    return true;
  }
  return EndMarkRoom(marks.Start, marks) + EndMarkRoom(marks.End, marks) > length;
}

std::array<EndMark, 2> BuildEndMarks(const DimFeet& feet, const ValueLayout& layout,
                                     const EndMarkSettings& marks) {
  const bool reversed = EndsReversed(marks, feet.L, layout.Place);
  return {BuildEnd({feet.A, feet.B, marks.Start, layout.Place == ValuePlace::kBeyondStart},
                   reversed, layout.E, marks),
          BuildEnd({feet.B, feet.A, marks.End, layout.Place == ValuePlace::kBeyondEnd}, reversed,
                   layout.E, marks)};
}

}  // namespace vesk
