/*
 * Turns points, strokes, colours and text layouts into strings of SVG markup. The element
 * functions keep no state: each builds its string from its arguments, with coordinates and lengths
 * going through SvgNumber and colours through SvgColor. PathBuilder alone gathers text over
 * several calls, and its d() then goes to SvgPathStroke or SvgPathFill. SvgDocument comes last and
 * wraps the joined elements in the root element.
 */
#include "tools/jwc2svg/svg_writer.hpp"

#include <charconv>
#include <cmath>

#include "common/utf.hpp"

namespace vesk::svg {

namespace {

constexpr int kDecimals = 6;

// What to_chars wrote, without the zeros after the point and a point left bare.
void TrimFraction(std::string& text) {
  // The point is what stops the loop below: 100.000000 shrinks to 100. and then to 100, while a
  // text without a point would lose zeros that count, 100 becoming 1.
  if (text.find('.') == std::string::npos) {
    return;
  }
  while (text.back() == '0') {
    text.pop_back();
  }
  if (text.back() == '.') {
    text.pop_back();
  }
}

// The mask keeps the low four bits, so a caller may pass a whole byte to get its second digit.
char HexDigit(int value) { return "0123456789abcdef"[value & 15]; }

// Point lists and path commands share this, so they flip y in the same way.
void AppendPoint(std::string& out, DPoint p) {
  out += SvgNumber(p.x);
  out += ',';
  out += SvgNumber(-p.y);
}

std::string PointList(const std::vector<DPoint>& points) {
  std::string out;
  for (const DPoint& p : points) {
    if (!out.empty()) {
      out += ' ';
    }
    AppendPoint(out, p);
  }
  return out;
}

// SvgText scales x by glyph_scale, which would shrink the offsets along with the glyphs. Dividing
// first cancels that: an offset of 10 at scale 0.5 is written as 20 and lands at 10 again.
std::string OffsetList(const draw::TextLayout& layout) {
  std::string out;
  for (double offset : layout.offsets) {
    if (!out.empty()) {
      out += ' ';  // not " " + ...: g++ 12 at -O3 warns of an overlap there (-Wrestrict)
    }
    out += SvgNumber(offset / layout.glyph_scale);
  }
  return out;
}

// Called with one UTF-16 unit at a time, so surrogates pass here and are left to the UTF-8
// conversion.
bool XmlCanHold(char32_t c) {
  if (c < 0x20) {
    return c == u'\t' || c == u'\n' || c == u'\r';
  }
  return c != 0xFFFE && c != 0xFFFF;
}

// nullptr means that the character needs no entity.
const char* EntityOf(char16_t c) {
  switch (c) {
    case u'&':
      return "&amp;";
    case u'<':
      return "&lt;";
    case u'>':
      return "&gt;";
    case u'"':
      return "&quot;";
    case u'\'':
      return "&apos;";
    default:
      return nullptr;
  }
}

}  // namespace

std::string SvgNumber(double value) {
  if (!std::isfinite(value)) {
    return "0";
  }
  // to_chars is locale-free and rounds the exact binary value; printf %f would follow
  // the C locale's decimal point.
  char buffer[400];
  // The result's error code needs no check: the largest double has 309 digits before the point,
  // which with a sign, the point and 6 decimals makes 317 characters, within the buffer.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, kDecimals);
  std::string text(buffer, result.ptr);
  TrimFraction(text);
  // Tested after trimming, since a tiny negative value arrives as -0.000000 and only then becomes
  // -0.
  if (text == "-0") {
    return "0";
  }
  return text;
}

std::string SvgColor(int32_t packed) {
  const auto bits = static_cast<uint32_t>(packed);
  std::string out = "#";
  // Red sits in the lowest byte, so going upwards yields the order r, g, b: 33023 is 0x0080ff,
  // read as ff, 80, 00.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int byte = static_cast<int>((bits >> shift) & 0xFFu);
    out += HexDigit(byte >> 4);
    out += HexDigit(byte);
  }
  return out;
}

std::string SvgEscape(std::u16string_view text) {
  std::u16string kept;
  kept.reserve(text.size());
  for (char16_t c : text) {
    if (const char* entity = EntityOf(c)) {
      // Entities are plain ASCII, so each char widens to exactly one UTF-16 unit.
      kept.append(entity, entity + std::char_traits<char>::length(entity));
    } else if (XmlCanHold(c)) {
      kept += c;
    }
  }
  return Utf16ToUtf8(kept);
}

std::string StrokeAttributes(const Stroke& stroke) {
  // Appended piece by piece: g++ -O3 warns (-Wrestrict) on a chain of + here.
  std::string out = " stroke=\"";
  out += SvgColor(stroke.color);
  out += "\" stroke-width=\"";
  out += SvgNumber(stroke.width);
  out += '"';
  if (!stroke.dash.empty()) {
    out += " stroke-dasharray=\"";
    for (size_t i = 0; i < stroke.dash.size(); ++i) {
      if (i != 0) {
        out += ' ';
      }
      out += SvgNumber(stroke.dash[i]);
    }
    out += '"';
  }
  return out;
}

std::string SvgLine(DPoint a, DPoint b, const Stroke& stroke) {
  return "<line x1=\"" + SvgNumber(a.x) + "\" y1=\"" + SvgNumber(-a.y) + "\" x2=\"" +
         SvgNumber(b.x) + "\" y2=\"" + SvgNumber(-b.y) + "\"" + StrokeAttributes(stroke) + "/>";
}

std::string SvgPolyline(const std::vector<DPoint>& points, const Stroke& stroke) {
  return "<polyline points=\"" + PointList(points) + "\" fill=\"none\"" + StrokeAttributes(stroke) +
         "/>";
}

std::string SvgPolygonStroke(const std::vector<DPoint>& points, const Stroke& stroke) {
  return "<polygon points=\"" + PointList(points) + "\" fill=\"none\"" + StrokeAttributes(stroke) +
         "/>";
}

std::string SvgPolygonFill(const std::vector<DPoint>& points, int32_t color) {
  return "<polygon points=\"" + PointList(points) + "\" fill=\"" + SvgColor(color) + "\"/>";
}

std::string SvgCircleStroke(DPoint centre, double r, const Stroke& stroke) {
  return "<circle cx=\"" + SvgNumber(centre.x) + "\" cy=\"" + SvgNumber(-centre.y) + "\" r=\"" +
         SvgNumber(r) + "\" fill=\"none\"" + StrokeAttributes(stroke) + "/>";
}

std::string SvgCircleFill(DPoint centre, double r, int32_t color) {
  return "<circle cx=\"" + SvgNumber(centre.x) + "\" cy=\"" + SvgNumber(-centre.y) + "\" r=\"" +
         SvgNumber(r) + "\" fill=\"" + SvgColor(color) + "\"/>";
}

std::string SvgPathStroke(const std::string& d, const Stroke& stroke) {
  return "<path d=\"" + d + "\" fill=\"none\"" + StrokeAttributes(stroke) + "/>";
}

std::string SvgPathFill(const std::string& d, int32_t color) {
  return "<path d=\"" + d + "\" fill=\"" + SvgColor(color) + "\" fill-rule=\"evenodd\"/>";
}

// The transforms apply from right to left: the glyphs are narrowed along their own base line, then
// turned, then moved to the anchor. The y attribute needs no division, as the vertical scale is 1.
// Font names inside kFontFamily must keep single quotes, because the attribute itself is in double
// quotes.
std::string SvgText(const draw::TextLayout& layout, int32_t color) {
  if (!draw::HasGlyphs(layout)) {
    return "";
  }
  // SVG turns towards positive angles clockwise on the screen, the drawing the other way.
  return "<text transform=\"translate(" + SvgNumber(layout.anchor.x) + "," +
         SvgNumber(-layout.anchor.y) + ") rotate(" + SvgNumber(-layout.angle) + ") scale(" +
         SvgNumber(layout.glyph_scale) + ",1)\" x=\"" + OffsetList(layout) + "\" y=\"" +
         SvgNumber(-draw::kDescentEm * layout.height) + "\" font-size=\"" +
         SvgNumber(layout.height) + "\" font-family=\"" + kFontFamily + "\" fill=\"" +
         SvgColor(color) + "\" xml:space=\"preserve\">" + SvgEscape(layout.text) + "</text>";
}

void PathBuilder::MoveTo(DPoint p) {
  // Path data has to begin with a move, so this comes before any LineTo or ArcTo. A later call
  // starts a further subpath in the same d, which is how a filled path gets its hole.
  d_ += d_.empty() ? "M" : " M";
  AppendPoint(d_, p);
}

void PathBuilder::LineTo(DPoint p) {
  d_ += " L";
  AppendPoint(d_, p);
}

// The arc starts where the previous command ended; only its end point is given.
void PathBuilder::ArcTo(DPoint p, double rx, double ry, double tilt, bool large, bool ccw) {
  // With y negated a counter-clockwise turn on the drawing is a turn towards negative
  // angles in SVG, whose sweep flag 1 means positive angles; the tilt turns the same way.
  d_ += " A" + SvgNumber(rx) + "," + SvgNumber(ry) + " " + SvgNumber(-tilt) + " " +
        (large ? "1" : "0") + "," + (ccw ? "0" : "1") + " ";
  AppendPoint(d_, p);
}

void PathBuilder::Close() { d_ += " Z"; }

std::string SvgDocument(const Frame& frame, double pixels_per_unit, const std::string& body) {
  const std::string x = SvgNumber(frame.left);
  // The view box starts at its upper edge, which is the frame's top negated: bottom 10 and height
  // 50 give -60, and the box runs down to -10.
  const std::string y = SvgNumber(-(frame.bottom + frame.height));
  const std::string w = SvgNumber(frame.width);
  const std::string h = SvgNumber(frame.height);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         SvgNumber(std::round(frame.width * pixels_per_unit)) + "\" height=\"" +
         SvgNumber(std::round(frame.height * pixels_per_unit)) + "\" viewBox=\"" + x + " " + y +
         " " + w + " " + h + "\">\n";
  // Later elements cover earlier ones, so the background must precede the body.
  out += "<rect x=\"" + x + "\" y=\"" + y + "\" width=\"" + w + "\" height=\"" + h +
         "\" fill=\"#ffffff\"/>\n";
  // Inserted as it stands: texts in it must already be escaped.
  out += body;
  out += "</svg>\n";
  return out;
}

}  // namespace vesk::svg
