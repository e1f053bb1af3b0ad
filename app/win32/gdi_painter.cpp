#include "app/win32/gdi_painter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "draw/dashes.hpp"
#include "ui/win32/gdi.hpp"

namespace vesk::app {
namespace {

using ui::win32::MakeBrush;
using ui::win32::MakeFont;
using ui::win32::MakePen;
using ui::win32::Selected;

// GDI takes 32-bit coordinates, and some drivers fewer bits: a point far off the
// surface is pulled in to this distance, where it still lies off every screen.
constexpr double kFarPixels = 1 << 24;
// Pixels per segment of an arc drawn as a polyline: smooth at any size.
constexpr double kArcStepPixels = 3.0;
constexpr int kMinArcSteps = 8;
constexpr int kMaxArcSteps = 1440;
// A dashed path longer than this (far beyond any screen) is drawn solid rather than
// cut into millions of dashes nobody sees.
constexpr double kLongestDashedPixels = 100000.0;
// Glyphs below this height are not legible; a font of height 0 would be the default.
constexpr double kSmallestGlyphPixels = 1.0;
constexpr double kLargestGlyphPixels = 4000.0;
// The face of the pictures' texts: Jw_cad's own default, with the Japanese glyphs.
constexpr wchar_t kGlyphFace[] = L"ＭＳ ゴシック";

LONG Clamped(double v) {
  return static_cast<LONG>(std::lround(std::clamp(v, -kFarPixels, kFarPixels)));
}

POINT Device(draw::DPoint p) { return {Clamped(p.x), Clamped(p.y)}; }

std::vector<POINT> DevicePoints(const std::vector<draw::DPoint>& path) {
  std::vector<POINT> points;
  points.reserve(path.size());
  for (const draw::DPoint& p : path) {
    points.push_back(Device(p));
  }
  return points;
}

// A polyline of a closed outline: its first point again at the end.
std::vector<draw::DPoint> Closed(std::vector<draw::DPoint> path) {
  if (!path.empty()) {
    path.push_back(path.front());
  }
  return path;
}

double PathLength(const std::vector<draw::DPoint>& path) {
  double length = 0.0;
  for (size_t i = 1; i < path.size(); ++i) {
    length += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
  }
  return length;
}

// One character of a layout: UTF-16 code units from i.
std::wstring CharAt(const std::u16string& text, size_t i) {
  const size_t n = draw::CharLength(text, i);
  return {text.begin() + static_cast<std::ptrdiff_t>(i),
          text.begin() + static_cast<std::ptrdiff_t>(i + n)};
}

}  // namespace

GdiPainter::GdiPainter(HDC dc, const draw::Viewport& view, double pixel_scale)
    : dc_(dc), view_(view), pixel_scale_(pixel_scale) {}

COLORREF GdiPainter::Colour(int32_t packed) const {
  const auto bits = static_cast<uint32_t>(packed);
  const auto lighten = [this](uint32_t c) {
    return static_cast<BYTE>(std::lround(255.0 - (255.0 - c) * opacity_));
  };
  return RGB(lighten(bits & 0xFF), lighten((bits >> 8) & 0xFF), lighten((bits >> 16) & 0xFF));
}

GdiPainter::Path GdiPainter::ToPixels(const std::vector<draw::DPoint>& points) const {
  Path path;
  path.reserve(points.size());
  for (const draw::DPoint& p : points) {
    path.push_back(view_.ToPixels(p));
  }
  return path;
}

GdiPainter::Path GdiPainter::ArcPixels(const draw::Ellipse& e, double sa, double span) const {
  const double reach = std::abs(e.r) * std::max(1.0, std::abs(e.he)) * view_.pixels_per_unit;
  const double length = reach * std::abs(span) * std::numbers::pi / 180.0;
  const double steps = std::isfinite(length) ? length / kArcStepPixels : kMaxArcSteps;
  return ToPixels(draw::ArcPoints(e, sa, span,
                                  std::clamp(static_cast<int>(steps), kMinArcSteps, kMaxArcSteps)));
}

int GdiPainter::StrokeWidth(double pixels) const {
  return std::max(1, static_cast<int>(std::lround(pixels * pixel_scale_)));
}

void GdiPainter::Stroke(const Path& path, const draw::Ink& ink, double width_pixels) {
  std::vector<double> dashes = draw::DashPixels(ink.ltp);
  for (double& d : dashes) {
    d *= pixel_scale_;
  }
  if (!(PathLength(path) <= kLongestDashedPixels)) {
    dashes.clear();
  }
  const auto pen = MakePen(Colour(ink.color), StrokeWidth(width_pixels));
  const Selected with_pen(dc_, pen.get());
  for (const Path& piece : draw::DashPieces(path, dashes)) {
    const std::vector<POINT> points = DevicePoints(piece);
    Polyline(dc_, points.data(), static_cast<int>(points.size()));
  }
}

// Several outlines fill as one, even-odd: an inner one cuts a hole (a ring).
void GdiPainter::Fill(const std::vector<Path>& outlines, int32_t color) {
  std::vector<POINT> points;
  std::vector<INT> counts;
  for (const Path& outline : outlines) {
    if (outline.size() < 2) {
      continue;
    }
    const std::vector<POINT> device = DevicePoints(outline);
    points.insert(points.end(), device.begin(), device.end());
    counts.push_back(static_cast<INT>(device.size()));
  }
  if (counts.empty()) {
    return;
  }
  const auto brush = MakeBrush(Colour(color));
  const Selected with_brush(dc_, brush.get());
  const Selected without_pen(dc_, GetStockObject(NULL_PEN));
  SetPolyFillMode(dc_, ALTERNATE);
  PolyPolygon(dc_, points.data(), counts.data(), static_cast<int>(counts.size()));
}

void GdiPainter::Outline(const Path& closed, int32_t color, double width_pixels) {
  Stroke(Closed(closed), {color, 1}, width_pixels);
}

void GdiPainter::Paint(const draw::Line& s) { Stroke(ToPixels({s.a, s.b}), s.ink); }

void GdiPainter::Paint(const draw::Circle& s) {
  const draw::Ellipse circle{s.e.centre, std::abs(s.e.r), 1.0, 0.0};
  Stroke(ArcPixels(circle, 0, draw::kFullTurn), s.ink);
}

void GdiPainter::Paint(const draw::Arc& s) {
  Stroke(ArcPixels(s.e, s.sa, draw::CcwSpan(s.sa, s.ea)), s.ink);
}

void GdiPainter::Paint(const draw::FilledPolygon& s) { Fill({ToPixels(s.points)}, s.color); }

void GdiPainter::Paint(const draw::FilledSector& s) {
  Path outline = ArcPixels(s.e, s.sa, draw::FilledSpan(s.da));
  if (!draw::IsWholeTurn(s.da)) {
    outline.insert(outline.begin(), view_.ToPixels(s.e.centre));
  }
  Fill({outline}, s.color);
}

void GdiPainter::Paint(const draw::FilledSegment& s) {
  Fill({ArcPixels(s.e, s.sa, draw::FilledSpan(s.da))}, s.color);
}

void GdiPainter::Paint(const draw::FilledRing& s) {
  const draw::Ellipse inner{s.e.centre, s.ri, s.e.he, s.e.ka};
  const double span = draw::FilledSpan(s.da);
  Path outer = ArcPixels(s.e, s.sa, span);
  Path back = ArcPixels(inner, s.sa + span, -span);
  if (draw::IsWholeTurn(s.da)) {
    Fill({outer, back}, s.color);
    return;
  }
  outer.insert(outer.end(), back.begin(), back.end());
  Fill({outer}, s.color);
}

void GdiPainter::Paint(const draw::Dot& s) {
  const draw::DPoint c = view_.ToPixels(s.p);
  const double r = std::max(0.5, s.radius_pixels * pixel_scale_);
  Fill({draw::ArcPoints({c, r, 1.0, 0.0}, 0, draw::kFullTurn, kMinArcSteps * 2)}, s.color);
}

void GdiPainter::Paint(const draw::Marker& s) {
  const draw::Ink ink{s.color, 1};
  for (const draw::MarkerPart& part : s.parts) {
    Path outline = part.kind == draw::MarkerPart::Kind::kCircle
                       ? ArcPixels({part.points.front(), part.r, 1.0, 0.0}, 0, draw::kFullTurn)
                       : ToPixels(part.points);
    if (part.filled) {
      Fill({outline}, s.color);
    } else if (part.kind == draw::MarkerPart::Kind::kPolygon) {
      Stroke(Closed(outline), ink);
    } else {
      Stroke(outline, ink);
    }
  }
}

void GdiPainter::Paint(const draw::Text& s) { Glyphs(s.layout, s.color); }

void GdiPainter::Paint(const draw::Outline& s) {
  Outline(ToPixels(s.points), s.color, s.width_pixels);
}

void GdiPainter::Paint(const draw::Label& s) {
  if (view_.pixels_per_unit > 0.0) {
    Glyphs(draw::LabelLayout(s, pixel_scale_ / view_.pixels_per_unit), s.color);
  }
}

void GdiPainter::Paint(const draw::Cross& s) {
  const draw::DPoint c = view_.ToPixels(s.at);
  const double h = s.half_pixels * pixel_scale_;
  Stroke({{c.x - h, c.y}, {c.x + h, c.y}}, {s.color, 1});
  Stroke({{c.x, c.y - h}, {c.x, c.y + h}}, {s.color, 1});
}

// Each character at its own place along the base line, as the width rule puts it, in a
// font as high as the box and narrowed to the character width; the base line lies the
// fonts' descent above the box's bottom edge.
void GdiPainter::Glyphs(const draw::TextLayout& layout, int32_t color) {
  const double height = layout.height * view_.pixels_per_unit;
  if (!draw::HasGlyphs(layout) || !(height >= kSmallestGlyphPixels) ||
      height > kLargestGlyphPixels) {
    return;
  }
  LOGFONTW font{};
  font.lfHeight = -std::lround(height);
  // A half-width character is half the font's height wide: the average width sets it.
  font.lfWidth = std::max(1L, std::lround(layout.glyph_scale * height / 2.0));
  font.lfEscapement = font.lfOrientation = std::lround(layout.angle * 10.0);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = ANTIALIASED_QUALITY;
  std::wstring(kGlyphFace).copy(font.lfFaceName, LF_FACESIZE - 1);
  const auto made = MakeFont(font);
  const Selected with_font(dc_, made.get());
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, Colour(color));
  SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  const double a = layout.angle * std::numbers::pi / 180.0;
  const draw::DPoint u{std::cos(a), std::sin(a)};
  const draw::DPoint raise{-u.y * draw::kDescentEm * layout.height,
                           u.x * draw::kDescentEm * layout.height};
  size_t i = 0;
  for (const double offset : layout.offsets) {
    const std::wstring glyph = CharAt(layout.text, i);
    i += glyph.size();
    const POINT at = Device(view_.ToPixels(
        {layout.anchor.x + u.x * offset + raise.x, layout.anchor.y + u.y * offset + raise.y}));
    TextOutW(dc_, at.x, at.y, glyph.c_str(), static_cast<int>(glyph.size()));
  }
}

}  // namespace vesk::app
