/*
 * Turns shapes into SVG elements and, along the way, grows the box that encloses them. The drawing
 * methods hand their elements to Emit, and all but Outline also add points to bounds_. Angles are
 * in degrees, and curves other than plain circles get their points from Ellipse::At. Sizes given
 * in pixels pass through Pixels first; dots, labels and crosses enter the box by their anchor
 * point alone.
 */
#include "tools/jwc2svg/painter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vesk::svg {

namespace {

constexpr double kLinePixels = 1.0;
constexpr double kFullTurn = 360.0;
// A span this close to a full turn, or to none, draws the whole ellipse: the file's
// numbers carry 15 digits at most.
constexpr double kTurnEpsDeg = 1e-9;
constexpr int kBoundsSteps = 64;

double Radians(double deg) { return deg * std::numbers::pi / 180.0; }

// Spans beyond a full turn count as whole too, in either direction.
bool IsWhole(double span) {
  return std::abs(span) < kTurnEpsDeg || std::abs(span) > kFullTurn - kTurnEpsDeg;
}

// The counter-clockwise span from sa to ea in (0, 360], 360 when they meet.
double CcwSpan(double sa, double ea) {
  // fmod keeps the sign of the difference: from 350 to 10 it gives -340, which becomes 20.
  double span = std::fmod(ea - sa, kFullTurn);
  if (span < 0.0) {
    span += kFullTurn;
  }
  return span < kTurnEpsDeg ? kFullTurn : span;
}

// Appends the outline of e from parameter angle sa over span degrees (negative spans
// run clockwise), starting with a move when move is set.
void AppendArc(PathBuilder& path, const Ellipse& e, double sa, double span, bool move) {
  const double rx = std::abs(e.r);
  const double ry = std::abs(e.r * e.he);
  // A negative ratio mirrors the ellipse, which reverses the turn of its parameter.
  const bool ccw = (span > 0.0) == (e.he > 0.0);
  if (move) {
    path.MoveTo(e.At(sa));
  }
  // An SVG arc that ends where it starts draws nothing, so a whole ellipse is made of two halves:
  // from 30 through 210 to 390.
  if (IsWhole(span)) {
    const double half = span < 0.0 ? -180.0 : 180.0;
    path.ArcTo(e.At(sa + half), rx, ry, e.ka, false, ccw);
    path.ArcTo(e.At(sa + 2 * half), rx, ry, e.ka, false, ccw);
    return;
  }
  path.ArcTo(e.At(sa + span), rx, ry, e.ka, std::abs(span) > 180.0, ccw);
}

}  // namespace

// Lengths of dash and gap in turn, in picture pixels until StrokeOf converts them. An empty list
// is a solid line; numbers outside 1 to 9 get the default pattern.
std::vector<double> DashPixels(int32_t ltp) {
  switch (ltp) {
    case 1:
      return {};
    case 2:
      return {6, 3};
    case 3:
      return {2, 2};
    case 4:
      return {12, 4};
    case 5:
      return {12, 3, 2, 3};
    case 6:
      return {20, 4, 2, 4};
    case 7:
      return {12, 3, 2, 3, 2, 3};
    case 8:
      return {20, 4, 2, 4, 2, 4};
    case 9:
      return {1, 2};
    default:
      return {8, 4};
  }
}

// t is the ellipse's parameter, not the direction seen from the centre, unless he is 1. The point
// is scaled first, then turned by ka, then moved: with r 10, he 0.5 and ka 90, t = 0 lies 10 above
// the centre in y and t = 90 lies 5 below it in x.
Pt Ellipse::At(double t) const {
  const double u = r * std::cos(Radians(t));
  const double v = r * he * std::sin(Radians(t));
  const double c = std::cos(Radians(ka));
  const double s = std::sin(Radians(ka));
  return {centre.x + u * c - v * s, centre.y + u * s + v * c};
}

// One infinite or NaN coordinate would spoil the box for the whole picture, so such a point is
// left out. The first finite point sets both corners.
void Bounds::Add(Pt p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
    return;
  }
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

Stroke Painter::StrokeOf(const Ink& ink) const {
  Stroke stroke{ink.color, Pixels(kLinePixels), DashPixels(ink.ltp)};
  for (double& d : stroke.dash) {
    d = Pixels(d);
  }
  return stroke;
}

// Samples both ends and 63 angles between them. For a full turn they are 5.625 degrees apart, so
// an extreme between two samples is missed by at most about 0.12 % of the larger radius.
void Painter::AddArcBounds(const Ellipse& e, double sa, double span) {
  for (int i = 0; i <= kBoundsSteps; ++i) {
    bounds_.Add(e.At(sa + span * i / kBoundsSteps));
  }
}

void Painter::Line(Pt a, Pt b, const Ink& ink) {
  bounds_.Add(a);
  bounds_.Add(b);
  Emit(SvgLine(a, b, StrokeOf(ink)));
}

// Ignores he and ka, so the caller must pass a true circle.
void Painter::Circle(const Ellipse& e, const Ink& ink) {
  const double r = std::abs(e.r);
  bounds_.Add({e.centre.x - r, e.centre.y - r});
  bounds_.Add({e.centre.x + r, e.centre.y + r});
  Emit(SvgCircleStroke(e.centre, r, StrokeOf(ink)));
}

// ea is an end angle, reached counter-clockwise; the fill methods take da, a signed span.
void Painter::Arc(const Ellipse& e, double sa, double ea, const Ink& ink) {
  const double span = CcwSpan(sa, ea);
  AddArcBounds(e, sa, span);
  PathBuilder path;
  AppendArc(path, e, sa, span, true);
  Emit(SvgPathStroke(path.d(), StrokeOf(ink)));
}

void Painter::FillPolygon(const std::vector<Pt>& points, int32_t color) {
  for (const Pt& p : points) {
    bounds_.Add(p);
  }
  Emit(SvgPolygonFill(points, color));
}

void Painter::FillSector(const Ellipse& e, double sa, double da, int32_t color) {
  AddArcBounds(e, sa, IsWhole(da) ? kFullTurn : da);
  PathBuilder path;
  if (IsWhole(da)) {
    AppendArc(path, e, sa, kFullTurn, true);
  } else {
    // The arc's own box can miss the centre: from 0 to 30 degrees on radius 10, x runs only from
    // about 8.7 to 10.
    bounds_.Add(e.centre);
    path.MoveTo(e.centre);
    path.LineTo(e.At(sa));
    AppendArc(path, e, sa, da, false);
  }
  path.Close();
  Emit(SvgPathFill(path.d(), color));
}

// Closing the path draws the chord, so unlike a sector the centre plays no part.
void Painter::FillSegment(const Ellipse& e, double sa, double da, int32_t color) {
  const double span = IsWhole(da) ? kFullTurn : da;
  AddArcBounds(e, sa, span);
  PathBuilder path;
  AppendArc(path, e, sa, span, true);
  path.Close();
  Emit(SvgPathFill(path.d(), color));
}

void Painter::FillRing(const Ellipse& e, double ri, double sa, double da, int32_t color) {
  const Ellipse inner{e.centre, ri, e.he, e.ka};
  const double span = IsWhole(da) ? kFullTurn : da;
  AddArcBounds(e, sa, span);
  PathBuilder path;
  AppendArc(path, e, sa, span, true);
  // A whole ring is two closed outlines running the same way, which leaves a hole only under
  // even-odd filling. A partial one is a single outline: for 0 to 90, out along e, across to the
  // inner curve at 90, back to 0, and closed.
  if (IsWhole(da)) {
    path.Close();
    AppendArc(path, inner, sa, span, true);
  } else {
    path.LineTo(inner.At(sa + span));
    AppendArc(path, inner, sa + span, -span, false);
  }
  path.Close();
  Emit(SvgPathFill(path.d(), color));
}

void Painter::Dot(Pt p, double radius_pixels, int32_t color) {
  bounds_.Add(p);
  Emit(SvgCircleFill(p, Pixels(radius_pixels), color));
}

void Painter::Marker(const std::vector<MarkerPart>& parts, int32_t color) {
  const Stroke stroke = StrokeOf({color, 1});
  for (const MarkerPart& part : parts) {
    if (part.kind == MarkerPart::Kind::kCircle) {
      // A circle part needs at least one point, its centre; part.r is in drawing units, not
      // pixels.
      const Pt c = part.points.front();
      bounds_.Add({c.x - part.r, c.y - part.r});
      bounds_.Add({c.x + part.r, c.y + part.r});
      Emit(part.filled ? SvgCircleFill(c, part.r, color) : SvgCircleStroke(c, part.r, stroke));
      continue;
    }
    for (const Pt& p : part.points) {
      bounds_.Add(p);
    }
    // A polyline is stroked even when filled is set.
    if (part.kind == MarkerPart::Kind::kPolyline) {
      Emit(SvgPolyline(part.points, stroke));
    } else {
      Emit(part.filled ? SvgPolygonFill(part.points, color)
                       : SvgPolygonStroke(part.points, stroke));
    }
  }
}

void Painter::Text(const TextLayout& layout, int32_t color) {
  for (const Pt& p : TextBoxCorners(layout)) {
    bounds_.Add(p);
  }
  // Text that yields no element still widens the box by its corners.
  const std::string element = SvgText(layout, color);
  if (!element.empty()) {
    Emit(element);
  }
}

// Leaves the box alone, so an outline cannot widen the picture.
void Painter::Outline(const std::vector<Pt>& points, int32_t color, double width_pixels) {
  Emit(SvgPolygonStroke(points, {color, Pixels(width_pixels), {}}));
}

void Painter::Label(Pt at, const std::u16string& text, int32_t color, double size_pixels) {
  bounds_.Add(at);
  const double size = Pixels(size_pixels);
  // Shifted by 0.4 of the text size on both axes, to keep the label off the point it names.
  const Pt anchor{at.x + size * 0.4, at.y + size * 0.4};
  const std::string element = SvgText(LayoutText(text, anchor, {1, 0}, {1, 1, 0, 0}, size), color);
  if (!element.empty()) {
    Emit(element);
  }
}

void Painter::Cross(Pt at, int32_t color, double half_pixels) {
  bounds_.Add(at);
  // Half the arm length: 4 pixels make a cross 8 wide.
  const double h = Pixels(half_pixels);
  const Stroke stroke = StrokeOf({color, 1});
  Emit(SvgLine({at.x - h, at.y}, {at.x + h, at.y}, stroke));
  Emit(SvgLine({at.x, at.y - h}, {at.x, at.y + h}, stroke));
}

}  // namespace vesk::svg
