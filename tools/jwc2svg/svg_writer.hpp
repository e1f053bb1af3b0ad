// The SVG text of the picture: numbers, colours, escaping and the few elements used.
// Every function takes drawing coordinates (y up) and writes SVG coordinates (y down)
// by negating y, so that texts come out upright without a mirroring transform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draw/frame.hpp"
#include "draw/point.hpp"
#include "draw/text_layout.hpp"

namespace vesk::svg {

using draw::DPoint;
using draw::Frame;

// At most 6 decimals, trailing zeros and a bare point dropped, never "-0", "." as the
// point whatever the locale: 1.5 gives «1.5», -0.0000001 gives «0», 2/3 gives
// «0.666667». A value that is not finite gives «0».
std::string SvgNumber(double value);

// "#rrggbb" of a packed colour r + g * 256 + b * 65536 (the byte above is ignored):
// 33023 gives «#ff8000».
std::string SvgColor(int32_t packed);

// UTF-8 of text with &, <, >, " and ' as entities. Characters XML cannot hold (control
// characters other than tab, LF and CR; U+FFFE, U+FFFF) are dropped; a lone surrogate
// becomes U+FFFD.
std::string SvgEscape(std::u16string_view text);

// How a stroke looks. Lengths are in drawing units: the scene ties them to the frame
// so that a line is about one pixel wide whatever the drawing's size.
struct Stroke {
  int32_t color = 0;         // packed
  double width = 1.0;        // drawing units
  std::vector<double> dash;  // drawing units; empty for a solid line
};

// stroke="…" stroke-width="…" [stroke-dasharray="…"], with a leading space.
std::string StrokeAttributes(const Stroke& stroke);

std::string SvgLine(DPoint a, DPoint b, const Stroke& stroke);
std::string SvgPolyline(const std::vector<DPoint>& points, const Stroke& stroke);
// A closed outline, drawn (stroke) or filled with color (fill, no stroke).
std::string SvgPolygonStroke(const std::vector<DPoint>& points, const Stroke& stroke);
std::string SvgPolygonFill(const std::vector<DPoint>& points, int32_t color);
std::string SvgCircleStroke(DPoint centre, double r, const Stroke& stroke);
std::string SvgCircleFill(DPoint centre, double r, int32_t color);
// A path whose d was built with PathBuilder, stroked or filled; the fill is even-odd,
// so an outline drawn inside another cuts a hole (a ring).
std::string SvgPathStroke(const std::string& d, const Stroke& stroke);
std::string SvgPathFill(const std::string& d, int32_t color);

// Builds the d of a path in drawing coordinates.
class PathBuilder {
 public:
  void MoveTo(DPoint p);
  void LineTo(DPoint p);
  // An elliptical arc to p: radii rx, ry, the x axis turned by tilt degrees
  // counter-clockwise, large when it spans more than 180 degrees, counter-clockwise
  // as seen on the drawing (y up) when ccw.
  void ArcTo(DPoint p, double rx, double ry, double tilt, bool large, bool ccw);
  void Close();
  const std::string& d() const { return d_; }

 private:
  std::string d_;
};

// The <text> element: each character placed at its own offset (a renderer's font then
// cannot stretch or squeeze the line), the glyphs narrowed to the character width by a
// horizontal scale, the base line raised by the font's descent so that the characters
// fill the box. Nothing for an empty text or a box without height.
std::string SvgText(const draw::TextLayout& layout, int32_t color);

// Fonts with the Japanese glyphs Jw_cad drawings use, then any sans-serif.
inline constexpr const char* kFontFamily =
    "IPAGothic, 'IPAexGothic', 'Noto Sans CJK JP', sans-serif";

// The root element with its intrinsic pixel size and the frame in drawing units
// (left, bottom, width, height; y up), a white background, then body, then the end.
std::string SvgDocument(const Frame& frame, double pixels_per_unit, const std::string& body);

}  // namespace vesk::svg
