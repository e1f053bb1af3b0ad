// The layout of the vertical dimension: the feet of the dimension line, the
// extension lines, where the value sits and how the dimension line is cut around it.
// Every step is carried in extended precision; a value is rounded to double only
// where it goes into the figure or is handed to a geometry helper.
#pragma once

#include <array>
#include <vector>

#include "common/point.hpp"
#include "common/tolerances.hpp"
#include "tool/figure.hpp"

namespace vesk {

// The construction converts its own angles with the true pi; the geometry helpers
// keep their shorter decimal pi, so the two differ in the last digits.
inline constexpr long double kFullPi = 3.14159265358979323846264338327950288L;

// degrees / 180 × pi, in that order.
long double DegreesToRadians(long double degrees);

// p in the frame turned by theta degrees about `at` (the construction's horizontal and
// vertical become the x and y axes), and back out of it.
DPoint IntoFrame(DPoint p, DPoint at, double theta);
DPoint OutOfFrame(double x, double y, DPoint at, double theta);

// from + length × (cos radians, sin radians).
XPoint Along(DPoint from, long double length, long double radians);

// from + length × (cos, sin) of a direction in degrees.
XPoint AlongDegrees(DPoint from, long double length, long double degrees);

DPoint ToDouble(XPoint p);

// The line from-to as the figure keeps it, each end rounded to double.
Segment SegmentOf(XPoint from, XPoint to);

// The indicated points and the axis angle theta (degrees). The construction's
// vertical is the direction theta + 90, its horizontal the direction theta.
struct DimPoints {
  double Theta = 0.0;
  DPoint P1;  // start point
  DPoint P2;  // end point
  DPoint P3;  // on the dimension line
  DPoint P4;  // fixes the level of the value
};

// The feet A and B of the perpendiculars from P1 and P2 on the dimension line, P3
// taken into the frames at P1 (R1) and P2 (R2), and the measured length L = |AB|.
struct DimFeet {
  DPoint A;
  DPoint B;
  DPoint R1;
  DPoint R2;
  double L = 0.0;
};

// Below this length (drawing units) the points are level: there is nothing to measure.
inline constexpr long double kZeroDimensionEps = kSameLengthEps;

DimFeet FindFeet(const DimPoints& pts);

// The two extension lines, start first, each on the horizontal of its measured point
// from gap beyond the point to over past the dimension line (drawing units).
std::array<Segment, 2> ExtensionLines(const DimPoints& pts, const DimFeet& feet, long double gap,
                                      long double over);

// Where the value goes and what of the dimension line it leaves.
struct ValueLayout {
  DPoint V;  // value centre, the foot of P4 on the dimension line
  ValuePlace Place = ValuePlace::kInside;
  long double E = 0.0L;  // beyond a foot: extension from that foot to the value box
  XPoint P;              // inside: the first piece runs A to P
  XPoint Q;              // inside: the second piece runs Q to B
  XPoint K;              // lower left corner of the value box, the text's anchor
};

// hw and hh: half the width and half the height of the value box, drawing units.
ValueLayout PlaceValue(const DimPoints& pts, const DimFeet& feet, long double hw, long double hh);

// The pieces of the dimension line: A to P and Q to B around a value inside, else the
// whole line A to B.
std::vector<Segment> DimensionLinePieces(const DimFeet& feet, const ValueLayout& layout);

}  // namespace vesk
