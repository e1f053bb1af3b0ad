// Where the characters of a Jw_cad text line go. A text line "ch x1 y1 dx dy text"
// anchors the bottom-left corner of the text box at (x1, y1) and runs along (dx, dy);
// every character is the text type's width wide and followed by its spacing, a
// half-width character half of both, all in paper millimetres times the layer group's
// scale. The tool sizes the gap it cuts into a dimension line by the same rule.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draw/point.hpp"
#include "exchange/records.hpp"

namespace vesk::draw {

// Width, height and spacing of the characters (paper millimetres) and the colour number.
struct TextSize {
  double mw = 0.0;
  double mh = 0.0;
  double md = 0.0;
  int32_t col = 0;
};

// The size of a text record: text types 1 to 10 from types (the drawing's table, since
// the tool's own output names only the type number), a free size (0 and anything else)
// from the record itself with its own colour.
TextSize TextSizeOf(const TJwwEntText& text, const std::array<TJwwMojisyu, 11>& types);

struct TextLayout {
  DPoint anchor;       // bottom-left corner of the box
  double angle = 0.0;  // direction of the base line, degrees counter-clockwise
  double width = 0.0;  // the box, drawing units
  double height = 0.0;
  double glyph_scale = 1.0;     // width over height of a full-width character
  std::vector<double> offsets;  // where each character starts along the base line
  std::u16string text;
  friend bool operator==(const TextLayout&, const TextLayout&) = default;
};

// Lays the text out from (x1, y1) along (dx, dy); a zero direction runs along x.
TextLayout LayoutText(std::u16string_view text, DPoint anchor, DPoint direction,
                      const TextSize& size, double scale);

// The box corners counter-clockwise from the anchor.
std::vector<DPoint> TextBoxCorners(const TextLayout& layout);

// Code units of the character starting at i: a surrogate pair is one character, as in
// TextWidthUnits.
size_t CharLength(std::u16string_view text, size_t i);

// True when there is something to draw: characters in a box with height.
bool HasGlyphs(const TextLayout& layout);

// How far the base line of the glyphs lies above the box's bottom edge, in the box's
// height: the fonts' descent, so that the characters fill the box.
inline constexpr double kDescentEm = 0.12;

}  // namespace vesk::draw
