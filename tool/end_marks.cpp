#include "tool/end_marks.hpp"

#include <cmath>

#include "common/geometry.hpp"

namespace vesk {
namespace {

// Rooms of the point markers before the marker scale: the triangles and the "＞"
// reach 7.5 along the line, the small squares and circles 1.25, the two slanted
// marks 1.25 along their diagonal.
constexpr long double kLongMarkRoom = 7.5L;
constexpr long double kShortMarkRoom = 1.25L;
// An overshoot this short or shorter (drawing units) is not drawn.
constexpr long double kOvershootEps = 1e-10L;
constexpr int32_t kAttrZ3 = 4;

long double MarkerRoom(int32_t item) {
  switch (item) {
    case 1:   // △
    case 6:   // ▲
    case 9:   // ＞
    case 11:  // △, the second triangle code
      return kLongMarkRoom;
    case 8:   // ～
    case 10:  // ／
      return kShortMarkRoom * std::sqrt(2.0L);
    default:  // □ Ｏ ○ ■ ●, and anything unknown
      return kShortMarkRoom;
  }
}

// What one foot gets.
struct FootEnd {
  DPoint at;
  DPoint other;
  int32_t item = kLineArrowItem;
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

void EmitEnd(TJGdata& jg, const FootEnd& end, bool reversed, long double extension,
             const EndMarkSettings& marks) {
  const long double phi = MarkAngle(end, reversed);
  const long double outward = phi + 180.0L;  // along the line, away from the tip's side
  const XPoint at{end.at.x, end.at.y};
  if (reversed && end.valueBeyond) {
    EmitFlaggedLine(jg, at, AlongDegrees(end.at, extension, outward));
  } else if (reversed && marks.Overshoot > kOvershootEps) {
    EmitFlaggedLine(jg, at, AlongDegrees(end.at, marks.Overshoot, outward));
  }
  if (end.item == kLineArrowItem) {
    const long double stroke = marks.ArrowLength * marks.Scale;
    EmitFlaggedLine(jg, at, AlongDegrees(end.at, stroke, outward + marks.ArrowAngle));
    EmitFlaggedLine(jg, at, AlongDegrees(end.at, stroke, outward - marks.ArrowAngle));
    return;
  }
  jg.S_Attr(kAttrZ3);
  jg.S_Mark(end.at.x, end.at.y, marks.MarkScale, static_cast<double>(phi), end.item);
}

}  // namespace

long double EndMarkRoom(int32_t item, const EndMarkSettings& marks) {
  if (item == kLineArrowItem) {
    return marks.ArrowLength * std::cos(DegreesToRadians(marks.ArrowAngle)) * marks.Scale;
  }
  return MarkerRoom(item) * marks.MarkScale * marks.Scale;
}

bool EndsReversed(const EndMarkSettings& marks, double length, ValuePlace place) {
  if (place != ValuePlace::kInside) {
    return true;
  }
  return EndMarkRoom(marks.StartItem, marks) + EndMarkRoom(marks.EndItem, marks) > length;
}

void EmitEndMarks(TJGdata& jg, const DimFeet& feet, const ValueLayout& layout,
                  const EndMarkSettings& marks) {
  const bool reversed = EndsReversed(marks, feet.L, layout.Place);
  EmitEnd(jg, {feet.A, feet.B, marks.StartItem, layout.Place == ValuePlace::kBeyondStart}, reversed,
          layout.E, marks);
  EmitEnd(jg, {feet.B, feet.A, marks.EndItem, layout.Place == ValuePlace::kBeyondEnd}, reversed,
          layout.E, marks);
}

}  // namespace vesk
