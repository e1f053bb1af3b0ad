#include "draw/shapes.hpp"

namespace vesk::draw {

namespace {

// The label's corner sits this share of its size off the point on both axes, clear of a
// cross drawn there.
constexpr double kLabelOffsetShare = 0.4;

}  // namespace

TextLayout LabelLayout(const Label& label, double units_per_pixel) {
  const double size = label.size_pixels * units_per_pixel;
  const DPoint anchor{label.at.x + size * kLabelOffsetShare, label.at.y + size * kLabelOffsetShare};
  return LayoutText(label.text, anchor, {1, 0}, {1, 1, 0, 0}, size);
}

}  // namespace vesk::draw
