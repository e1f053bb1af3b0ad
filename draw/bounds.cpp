/*
 * Grows a box in drawing units around one shape at a time. AddBounds sends the shape to the Extent
 * overload for its kind, which picks the points that matter; each of them goes through
 * Bounds::Add, the one place that changes the box. Calls add up, so one Bounds can gather a whole
 * picture.
 */
#include "draw/bounds.hpp"

#include <algorithm>
#include <cmath>

namespace vesk::draw {

namespace {

constexpr int kArcSteps = 64;

// Sampled points lie on the curve, so the box may fall short of it slightly: a full turn in 64
// steps of 5.625 degrees misses at most about 0.12 % of the longer radius.
void AddArc(const Ellipse& e, double sa, double span, Bounds& b) {
  for (const DPoint& p : ArcPoints(e, sa, span, kArcSteps)) {
    b.Add(p);
  }
}

void AddSquare(DPoint c, double r, Bounds& b) {
  b.Add({c.x - r, c.y - r});
  b.Add({c.x + r, c.y + r});
}

void AddPoints(const std::vector<DPoint>& points, Bounds& b) {
  for (const DPoint& p : points) {
    b.Add(p);
  }
}

struct Extent {
  Bounds& b;
  void operator()(const Line& s) const {
    b.Add(s.a);
    b.Add(s.b);
  }
  void operator()(const Circle& s) const { AddSquare(s.e.centre, std::abs(s.e.r), b); }
  void operator()(const Arc& s) const { AddArc(s.e, s.sa, CcwSpan(s.sa, s.ea), b); }
  void operator()(const FilledPolygon& s) const { AddPoints(s.points, b); }
  void operator()(const FilledSector& s) const {
    AddArc(s.e, s.sa, FilledSpan(s.da), b);
    // A partial sector has a corner at its centre, which the arc's own box may leave out.
    if (!IsWholeTurn(s.da)) {
      b.Add(s.e.centre);
    }
  }
  void operator()(const FilledSegment& s) const { AddArc(s.e, s.sa, FilledSpan(s.da), b); }
  void operator()(const FilledRing& s) const { AddArc(s.e, s.sa, FilledSpan(s.da), b); }
  void operator()(const Dot& s) const { b.Add(s.p); }
  void operator()(const Marker& s) const {
    for (const MarkerPart& part : s.parts) {
      if (part.kind == MarkerPart::Kind::kCircle) {
        AddSquare(part.points.front(), part.r, b);
      } else {
        AddPoints(part.points, b);
      }
    }
  }
  void operator()(const Text& s) const { AddPoints(TextBoxCorners(s.layout), b); }
  void operator()(const Outline&) const {}
  void operator()(const Label& s) const { b.Add(s.at); }
  void operator()(const Cross& s) const { b.Add(s.at); }
};

}  // namespace

void Bounds::Add(DPoint p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
    return;
  }
  // The first finite point sets both corners, so the initial zeros never count: a lone (5, 7)
  // gives 5..5 by 7..7.
  if (empty) {
    x1 = x2 = p.x;
    y1 = y2 = p.y;
    empty = false;
    return;
  }
  x1 = std::min(x1, p.x);
  x2 = std::max(x2, p.x);
  y1 = std::min(y1, p.y);
  y2 = std::max(y2, p.y);
}

void AddBounds(const Shape& shape, Bounds& bounds) { std::visit(Extent{bounds}, shape); }

}  // namespace vesk::draw
