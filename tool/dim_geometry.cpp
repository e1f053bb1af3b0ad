/*
 * Computes the layout in a frame turned by the axis angle, where the measured direction is plain
 * y. Points are turned into it about a pivot that keeps its own coordinates, combined by taking x
 * from one and y from another, and turned back. FindFeet runs first; its results feed
 * ExtensionLines and PlaceValue, whose layout DimensionLinePieces turns into segments.
 */
#include "tool/dim_geometry.hpp"

#include <array>
#include <cmath>
#include <limits>

#include "common/geometry.hpp"

namespace vesk {
namespace {

// A platform whose long double is no wider than double (53 digits) stops here at compile time
// instead of giving slightly different layouts.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the layout is carried in the 80-bit extended format");

// A value centre this close to a foot's level (drawing units) counts as beyond it.
constexpr long double kLevelEps = kSameLengthEps;

// The pivot is p, so p.x and p.y are already frame coordinates. The sign carries both distances
// towards the dimension line: with p.x 0, r.x 50, gap 2 and over 3 the line runs from 2 to 53, and
// with r.x -50 from -2 to -53.
Segment ExtensionLine(DPoint p, DPoint r, double theta, long double gap, long double over) {
  const long double side = r.x >= p.x ? 1.0L : -1.0L;
  return {OutOfFrame(static_cast<double>(p.x + side * gap), p.y, p, theta),
          OutOfFrame(static_cast<double>(r.x + side * over), p.y, p, theta)};
}

struct Side {
  double x1, y1, x2, y2;
};

// Left, right, top, bottom: where two sides give the same cut, the first one counts.
std::array<Side, 4> BoxSides(DPoint v, long double hw, long double hh) {
  // The box is upright in the drawing whatever the axis angle, so a turned dimension line can
  // enter it through any side.
  const double left = static_cast<double>(v.x - hw);
  const double right = static_cast<double>(v.x + hw);
  const double bottom = static_cast<double>(v.y - hh);
  const double top = static_cast<double>(v.y + hh);
  return {{{left, bottom, left, top},
           {right, bottom, right, top},
           {left, top, right, top},
           {left, bottom, right, bottom}}};
}

// Where segment from-to crosses a side, if it does within the sides' bounds.
bool Crossing(DPoint from, DPoint to, const Side& side, DPoint& at) {
  return SegmentIntersect(from.x, from.y, to.x, to.y, side.x1, side.y1, side.x2, side.y2, at.x,
                          at.y) == kSegmentsCross;
}

long double DistanceTo(DPoint from, DPoint to) { return PointDistance(from.x, from.y, to.x, to.y); }

// The placement case with the uncut extension: its foot, length and direction.
struct Extension {
  ValuePlace place = ValuePlace::kInside;
  DPoint foot;
  long double e = 0.0L;
  long double degrees = 0.0L;
};

// Levels are compared in P1's frame. With y1 0, y2 100 and y4 120 the value lies beyond the end:
// foot B, length 20, upwards. With y1 and y2 swapped the same y4 lies beyond the start, at foot A.
// Equal levels take the second branch and are never inside.
Extension FindPlace(const DimPoints& pts, const DimFeet& feet) {
  const long double up = static_cast<long double>(pts.Theta) + 90.0L;
  const long double down = static_cast<long double>(pts.Theta) + 270.0L;
  const long double y1 = pts.P1.y;
  const long double y2 = IntoFrame(pts.P2, pts.P1, pts.Theta).y;
  const long double y4 = IntoFrame(pts.P4, pts.P1, pts.Theta).y;
  if (y1 < y2) {
    if (y4 <= y1 + kLevelEps) {
      return {ValuePlace::kBeyondStart, feet.A, y1 - y4, down};
    }
    if (y4 >= y2 - kLevelEps) {
      return {ValuePlace::kBeyondEnd, feet.B, y4 - y2, up};
    }
  } else {
    if (y4 >= y1 - kLevelEps) {
      return {ValuePlace::kBeyondStart, feet.A, y4 - y1, up};
    }
    if (y4 <= y2 + kLevelEps) {
      return {ValuePlace::kBeyondEnd, feet.B, y2 - y4, down};
    }
  }
  return {};
}

// The extension stops where it first meets the box; the segment tested is the uncut one.
long double CutExtension(const Extension& ext, const std::array<Side, 4>& sides) {
  // With the foot at level 100, the value at 120 and a half height of 5, an upright extension
  // meets the bottom side at 115 and is cut from 20 to 15. A foot already within the box meets no
  // side, and the length stays uncut.
  const DPoint end = ToDouble(AlongDegrees(ext.foot, ext.e, ext.degrees));
  long double e = ext.e;
  for (const Side& side : sides) {
    DPoint at;
    if (Crossing(ext.foot, end, side, at) && DistanceTo(ext.foot, at) < e) {
      e = DistanceTo(ext.foot, at);
    }
  }
  return e;
}

void CutInside(const DimFeet& feet, const std::array<Side, 4>& sides, ValueLayout& layout) {
  // Both cuts start at the full length, so a box that the line does not cross puts P on B and Q on
  // A, and each piece covers the whole line. For a line from 0 to 100 with the box from 45 to 55,
  // both cuts are 45: P lands at 45 and Q at 55.
  long double cA = feet.L;
  long double cB = feet.L;
  for (const Side& side : sides) {
    DPoint at;
    if (!Crossing(feet.A, feet.B, side, at)) {
      continue;
    }
    if (DistanceTo(feet.A, at) < cA) {
      cA = DistanceTo(feet.A, at);
    }
    if (DistanceTo(feet.B, at) < cB) {
      cB = DistanceTo(feet.B, at);
    }
  }
  const long double alpha =
      LineAngle(static_cast<double>(static_cast<long double>(feet.B.x) - feet.A.x),
                static_cast<double>(static_cast<long double>(feet.B.y) - feet.A.y));
  layout.P = Along(feet.A, cA, alpha);
  // Adding half a turn makes the cut at B run back towards A.
  layout.Q = Along(feet.B, cB, alpha + kFullPi);
}

XPoint Widen(DPoint p) { return {p.x, p.y}; }

}  // namespace

DPoint IntoFrame(DPoint p, DPoint at, double theta) {
  DPoint r;
  RotatePoint(p.x, p.y, at.x, at.y, -theta, r.x, r.y);
  return r;
}

DPoint OutOfFrame(double x, double y, DPoint at, double theta) {
  DPoint r;
  RotatePoint(x, y, at.x, at.y, theta, r.x, r.y);
  return r;
}

long double DegreesToRadians(long double degrees) { return degrees / 180.0L * kFullPi; }

XPoint Along(DPoint from, long double length, long double radians) {
  return {from.x + length * std::cos(radians), from.y + length * std::sin(radians)};
}

XPoint AlongDegrees(DPoint from, long double length, long double degrees) {
  return Along(from, length, DegreesToRadians(degrees));
}

DPoint ToDouble(XPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

Segment SegmentOf(XPoint from, XPoint to) { return {ToDouble(from), ToDouble(to)}; }

// Only P3's position across the measured direction counts. At angle 0, P1 (0, 0), P2 (10, 30) and
// P3 (50, 7) give A (50, 0), B (50, 30) and L 30. R1 and R2 are P3 in two different frames, about
// P1 and about P2, so each belongs with its own point.
DimFeet FindFeet(const DimPoints& pts) {
  DimFeet f;
  f.R1 = IntoFrame(pts.P3, pts.P1, pts.Theta);
  f.A = OutOfFrame(f.R1.x, pts.P1.y, pts.P1, pts.Theta);
  f.R2 = IntoFrame(pts.P3, pts.P2, pts.Theta);
  f.B = OutOfFrame(f.R2.x, pts.P2.y, pts.P2, pts.Theta);
  f.L = PointDistance(f.A.x, f.A.y, f.B.x, f.B.y);
  return f;
}

std::array<Segment, 2> ExtensionLines(const DimPoints& pts, const DimFeet& feet, long double gap,
                                      long double over) {
  return {ExtensionLine(pts.P1, feet.R1, pts.Theta, gap, over),
          ExtensionLine(pts.P2, feet.R2, pts.Theta, gap, over)};
}

ValueLayout PlaceValue(const DimPoints& pts, const DimFeet& feet, long double hw, long double hh) {
  ValueLayout layout;
  const DPoint p3 = IntoFrame(pts.P3, pts.P1, pts.Theta);
  const DPoint p4 = IntoFrame(pts.P4, pts.P1, pts.Theta);
  // The value is centred on the dimension line at P4's level; P3 and P4 can be combined because
  // both were turned about the same pivot.
  layout.V = OutOfFrame(p3.x, p4.y, pts.P1, pts.Theta);
  const std::array<Side, 4> sides = BoxSides(layout.V, hw, hh);
  const Extension ext = FindPlace(pts, feet);
  layout.Place = ext.place;
  // P and Q are set only for a value inside, E only for one beyond a foot, so readers of the
  // layout must look at Place first.
  if (ext.place == ValuePlace::kInside) {
    CutInside(feet, sides, layout);
  } else {
    layout.E = CutExtension(ext, sides);
  }
  layout.K = {layout.V.x - hw, layout.V.y - hh};
  return layout;
}

std::vector<Segment> DimensionLinePieces(const DimFeet& feet, const ValueLayout& layout) {
  if (layout.Place == ValuePlace::kInside) {
    return {SegmentOf(Widen(feet.A), layout.P), SegmentOf(layout.Q, Widen(feet.B))};
  }
  return {SegmentOf(Widen(feet.A), Widen(feet.B))};
}

}  // namespace vesk
