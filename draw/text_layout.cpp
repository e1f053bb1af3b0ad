/*
 * Turns a text's size and characters into a placed box with one offset per character. TextSizeOf
 * picks the unscaled size and LayoutText applies the scale. TextBoxCorners and HasGlyphs then work
 * from the finished layout alone.
 */
#include "draw/text_layout.hpp"

#include <cmath>
#include <numbers>

#include "common/text.hpp"
#include "common/value_text.hpp"

namespace vesk::draw {

size_t CharLength(std::u16string_view text, size_t i) {
  // A lone surrogate counts as one unit, so a loop over malformed text still advances; i must be
  // below text.size().
  const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
  const bool low_follows = i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
  return high && low_follows ? 2 : 1;
}

TextSize TextSizeOf(const TJwwEntText& text, const std::array<TJwwMojisyu, 11>& types) {
  if (text.cn >= 1 && text.cn <= 10) {
    const TJwwMojisyu& type = types[static_cast<size_t>(text.cn)];
    return {type.mw, type.mh, type.md, type.mc};
  }
  return {text.mw, text.mh, text.md, text.att.Col};
}

TextLayout LayoutText(std::u16string_view text, DPoint anchor, DPoint direction,
                      const TextSize& size, double scale) {
  TextLayout layout;
  layout.anchor = anchor;
  if (direction.x != 0.0 || direction.y != 0.0) {
    layout.angle = std::atan2(direction.y, direction.x) * 180.0 / std::numbers::pi;
  }
  layout.width = TextWidthUnits(text, size.mw, size.md) * scale;
  layout.height = size.mh * scale;
  // With a zero height the ratio keeps its default 1.0 rather than dividing by zero.
  if (size.mw > 0.0 && size.mh > 0.0) {
    layout.glyph_scale = size.mw / size.mh;
  }
  layout.text = std::u16string(text);
  double at = 0.0;
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharLength(text, i);
    layout.offsets.push_back(at);
    const double share = IsHalfWidth(text.substr(i, 1)) ? 0.5 : 1.0;
    // With mw 3, md 1 and scale 10, a half-width character starts at 0, a full-width one after it
    // at 20 and the next at 60.
    at += share * (size.mw + size.md) * scale;
    i += n;
  }
  return layout;
}

std::vector<DPoint> TextBoxCorners(const TextLayout& layout) {
  const double a = layout.angle * std::numbers::pi / 180.0;
  const DPoint u{std::cos(a), std::sin(a)};
  // u turned a quarter counter-clockwise: an angle of 90 with w 4 and h 2 from (0, 0) gives (0,
  // 0), (0, 4), (-2, 4), (-2, 0).
  const DPoint v{-u.y, u.x};
  const DPoint o = layout.anchor;
  const double w = layout.width;
  const double h = layout.height;
  return {o,
          {o.x + w * u.x, o.y + w * u.y},
          {o.x + w * u.x + h * v.x, o.y + w * u.y + h * v.y},
          {o.x + h * v.x, o.y + h * v.y}};
}

bool HasGlyphs(const TextLayout& layout) { return !layout.offsets.empty() && layout.height > 0.0; }

}  // namespace vesk::draw
