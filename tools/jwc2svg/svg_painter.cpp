/*
 * Turns the shapes of a scene into SVG elements, with one Paint overload for each type of shape.
 * Curved outlines other than plain circles are built by AppendArc in a PathBuilder. Coordinates
 * and radii stay in drawing units, while sizes given in pixels go through Pixels first.
 */
#include "tools/jwc2svg/svg_painter.hpp"

#include <cmath>

namespace vesk::svg {

namespace {

using draw::Ellipse;

// Appends the outline of e from parameter angle sa over span degrees (negative spans
// run clockwise), starting with a move when move is set.
void AppendArc(PathBuilder& path, const Ellipse& e, double sa, double span, bool move) {
  // The radii are passed as magnitudes; the sign of the ratio counts only in the direction below.
  const double rx = std::abs(e.r);
  const double ry = std::abs(e.r * e.he);
  // A negative ratio mirrors the ellipse, which reverses the turn of its parameter.
  const bool ccw = (span > 0.0) == (e.he > 0.0);
  if (move) {
    path.MoveTo(e.At(sa));
  }
  // SVG leaves out an arc whose two ends coincide, so a whole turn is drawn as two halves: from 30
  // degrees to 210, then to 390, which is the start again.
  if (draw::IsWholeTurn(span)) {
    const double half = span < 0.0 ? -180.0 : 180.0;
    path.ArcTo(e.At(sa + half), rx, ry, e.ka, false, ccw);
    path.ArcTo(e.At(sa + 2 * half), rx, ry, e.ka, false, ccw);
    return;
  }
  // The large-arc flag goes by the size of the span, whichever way it runs: set for 270 and -270,
  // clear for 90.
  path.ArcTo(e.At(sa + span), rx, ry, e.ka, std::abs(span) > 180.0, ccw);
}

}  // namespace

Stroke SvgPainter::StrokeOf(const draw::Ink& ink) const {
  Stroke stroke{ink.color, Pixels(draw::kLinePixels), draw::DashPixels(ink.ltp)};
  // The dash lengths arrive in pixels and must be scaled like the stroke width.
  for (double& d : stroke.dash) {
    d = Pixels(d);
  }
  return stroke;
}

void SvgPainter::Paint(const draw::Line& s) { Emit(SvgLine(s.a, s.b, StrokeOf(s.ink))); }

void SvgPainter::Paint(const draw::Circle& s) {
  Emit(SvgCircleStroke(s.e.centre, std::abs(s.e.r), StrokeOf(s.ink)));
}

void SvgPainter::Paint(const draw::Arc& s) {
  PathBuilder path;
  AppendArc(path, s.e, s.sa, draw::CcwSpan(s.sa, s.ea), true);
  Emit(SvgPathStroke(path.d(), StrokeOf(s.ink)));
}

void SvgPainter::Paint(const draw::FilledPolygon& s) { Emit(SvgPolygonFill(s.points, s.color)); }

void SvgPainter::Paint(const draw::FilledSector& s) {
  PathBuilder path;
  // A whole turn is the bare outline. Otherwise the path runs from the centre to the arc's start
  // and along the arc, and Close draws the second radius.
  if (draw::IsWholeTurn(s.da)) {
    AppendArc(path, s.e, s.sa, draw::kFullTurn, true);
  } else {
    path.MoveTo(s.e.centre);
    path.LineTo(s.e.At(s.sa));
    AppendArc(path, s.e, s.sa, s.da, false);
  }
  path.Close();
  Emit(SvgPathFill(path.d(), s.color));
}

void SvgPainter::Paint(const draw::FilledSegment& s) {
  PathBuilder path;
  AppendArc(path, s.e, s.sa, draw::FilledSpan(s.da), true);
  // Closing the path draws the chord from the arc's end back to its start.
  path.Close();
  Emit(SvgPathFill(path.d(), s.color));
}

void SvgPainter::Paint(const draw::FilledRing& s) {
  const Ellipse inner{s.e.centre, s.ri, s.e.he, s.e.ka};
  const bool whole = draw::IsWholeTurn(s.da);
  const double span = draw::FilledSpan(s.da);
  PathBuilder path;
  AppendArc(path, s.e, s.sa, span, true);
  // Two separate closed outlines. Both run the same way round, so the hole depends on the even-odd
  // fill rule; under the nonzero rule it would be filled.
  if (whole) {
    path.Close();
    AppendArc(path, inner, s.sa, span, true);
  } else {
    // With sa 0 and a span of 90 the outer arc runs from 0 to 90, this line steps inward at 90,
    // the inner arc returns from 90 to 0, and Close joins the ends.
    path.LineTo(inner.At(s.sa + span));
    AppendArc(path, inner, s.sa + span, -span, false);
  }
  path.Close();
  Emit(SvgPathFill(path.d(), s.color));
}

void SvgPainter::Paint(const draw::Dot& s) {
  Emit(SvgCircleFill(s.p, Pixels(s.radius_pixels), s.color));
}

void SvgPainter::Paint(const draw::Marker& s) {
  const Stroke stroke = StrokeOf({s.color, 1});
  for (const draw::MarkerPart& part : s.parts) {
    if (part.kind == draw::MarkerPart::Kind::kCircle) {
      // A circle part keeps its centre as its first point, so its points must not be empty.
      const DPoint c = part.points.front();
      Emit(part.filled ? SvgCircleFill(c, part.r, s.color) : SvgCircleStroke(c, part.r, stroke));
    } else if (part.kind == draw::MarkerPart::Kind::kPolyline) {
      Emit(SvgPolyline(part.points, stroke));
    } else {
      Emit(part.filled ? SvgPolygonFill(part.points, s.color)
                       : SvgPolygonStroke(part.points, stroke));
    }
  }
}

void SvgPainter::Paint(const draw::Text& s) {
  const std::string element = SvgText(s.layout, s.color);
  if (!element.empty()) {
    Emit(element);
  }
}

void SvgPainter::Paint(const draw::Outline& s) {
  Emit(SvgPolygonStroke(s.points, {s.color, Pixels(s.width_pixels), {}}));
}

void SvgPainter::Paint(const draw::Label& s) {
  // A label's layout is made here because it needs the painter's pixel size; a Text brings its
  // layout ready.
  const std::string element = SvgText(draw::LabelLayout(s, px_), s.color);
  if (!element.empty()) {
    Emit(element);
  }
}

void SvgPainter::Paint(const draw::Cross& s) {
  const double h = Pixels(s.half_pixels);
  const Stroke stroke = StrokeOf({s.color, 1});
  Emit(SvgLine({s.at.x - h, s.at.y}, {s.at.x + h, s.at.y}, stroke));
  Emit(SvgLine({s.at.x, s.at.y - h}, {s.at.x, s.at.y + h}, stroke));
}

// Opens a group that EndFaint must close, or the document is not well-formed. The opacity applies
// to the group as a whole, so overlapping strokes inside it do not add up to darker spots.
void SvgPainter::BeginFaint(double opacity) { Emit("<g opacity=\"" + SvgNumber(opacity) + "\">"); }

void SvgPainter::EndFaint() { Emit("</g>"); }

}  // namespace vesk::svg
