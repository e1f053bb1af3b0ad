/*
 * Tests a whole figure for infinities and NaN: IsFinite visits its parts and leaves most of them
 * to a Finite overload, which breaks them down to single numbers. The first bad number ends the
 * search with false.
 */
#include "tool/figure.hpp"

#include <cmath>

namespace vesk {
namespace {

bool Finite(DPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool Finite(const Segment& s) { return Finite(s.from) && Finite(s.to); }

bool Finite(const DimTextType& t) {
  return std::isfinite(t.W) && std::isfinite(t.H) && std::isfinite(t.D);
}

// An empty list passes, so a foot without a turned-out piece is judged by its strokes or marker
// alone.
bool Finite(const EndMark& end) {
  for (const Segment& s : end.turnout) {
    if (!Finite(s)) {
      return false;
    }
  }
  for (const Segment& s : end.strokes) {
    if (!Finite(s)) {
      return false;
    }
  }
  for (const Marker& m : end.marker) {
    if (!Finite(m.at) || !std::isfinite(m.Scale) || !std::isfinite(m.Angle)) {
      return false;
    }
  }
  return true;
}

bool Finite(const ValueBox& v) {
  return Finite(v.Type) && Finite(v.Centre) && Finite(v.Anchor) && std::isfinite(v.HalfWidth) &&
         std::isfinite(v.HalfHeight);
}

}  // namespace

// The drawing's own text type counts too, since it is written again after the figure.
bool IsFinite(const DimFigure& f) {
  if (!std::isfinite(f.Length) || !Finite(f.A) || !Finite(f.B) || !Finite(f.Value) ||
      !Finite(f.Attributes.TextType)) {
    return false;
  }
  for (const Segment& s : f.ExtensionLines) {
    if (!Finite(s)) {
      return false;
    }
  }
  for (const Segment& s : f.DimensionLine) {
    if (!Finite(s)) {
      return false;
    }
  }
  for (const EndMark& end : f.Ends) {
    if (!Finite(end)) {
      return false;
    }
  }
  return true;
}

}  // namespace vesk
