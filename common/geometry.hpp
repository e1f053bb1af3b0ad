// Plane geometry of the dimension construction. Points are coordinate pairs in
// drawing units, the y axis points up and angles turn counter-clockwise from the
// x axis. Every step runs in extended precision; results are rounded to double.
#pragma once

#include <cstdint>

namespace vesk {

// Results of SegmentIntersect.
constexpr int32_t kNoIntersection = 0;     // parallel lines or two vertical segments
constexpr int32_t kSegmentsCross = 1;      // the point lies on both segments (within 1e-8)
constexpr int32_t kLinesCrossOutside = 2;  // the lines meet outside a segment

// Turns (px, py) about (cx, cy) by angle degrees, counter-clockwise when positive,
// into (x, y): (1, 0) about (0, 0) by 90 gives (0, 1) up to about 1e-16. Degrees
// are converted with pi taken as 3.14159265358979, slightly below the true value.
void RotatePoint(double px, double py, double cx, double cy, double angle, double& x, double& y);

// Direction of the vector (dx, dy) in radians, in [0, 6.28318530717958): (0, -1)
// gives about 4.7123889803846835. A vector shorter than 1e-14 in both components,
// and a direction within 1e-10 of zero, give 0.
double LineAngle(double dx, double dy);

// LineAngle in degrees, in [0, 360): (-1, 0) gives about 180.00000000000017.
double LineAngleDeg(double dx, double dy);

// Distance between (x1, y1) and (x2, y2): (0, 0) to (3, 4) gives 5.
double PointDistance(double x1, double y1, double x2, double y2);

// True when |b - a| <= 1e-10, the bound included, with b - a taken in extended
// precision: (0, 5e-11) is true, (0, 2e-10) false, and so is (0, 1e-10), since the
// double nearest to 1e-10 lies just above it.
bool SameValueEps(double a, double b);

// Where the line through (x1, y1)-(x2, y2) meets the line through (x3, y3)-(x4, y4).
// Returns kNoIntersection (X, Y untouched) for parallel lines and for two vertical
// segments, otherwise writes the crossing to (X, Y) and returns kSegmentsCross when
// it lies in both segments' bounding boxes widened by 1e-8, else kLinesCrossOutside.
// (0, 0)-(0, 10) with (-5, 5)-(5, 5) gives kSegmentsCross at (0, 5).
int32_t SegmentIntersect(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4, double& X, double& Y);

}  // namespace vesk
