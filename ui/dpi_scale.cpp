#include "ui/dpi_scale.hpp"

namespace vesk::ui {
namespace {

// floor(a / b) for b > 0; C++ division truncates towards zero.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

}  // namespace

int32_t SaneDpi(int64_t reported) {
  return reported >= kMinDpi && reported <= kMaxDpi ? static_cast<int32_t>(reported) : kDesignDpi;
}

// floor(v * dpi / 96 + 1/2) in integers: floor((2 * v * dpi + 96) / 192). Exact for every
// int32_t v and sane dpi; floating point would need an argument about its ties.
int32_t ScaleLength(int32_t v, int32_t dpi) {
  const int64_t twice = 2 * int64_t{v} * dpi;
  return static_cast<int32_t>(FloorDiv(twice + kDesignDpi, int64_t{2} * kDesignDpi));
}

Rect ScaleRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t dpi) {
  return {ScaleLength(x, dpi), ScaleLength(y, dpi), ScaleLength(x + w, dpi),
          ScaleLength(y + h, dpi)};
}

Rect ScaledPlace(const ControlLayout& row, int32_t dpi) {
  return ScaleRect(row.x, row.y, row.w, row.h, dpi);
}

FontDesign ScaleFont(FontDesign font, int32_t dpi) {
  font.height_px = ScaleLength(font.height_px, dpi);
  return font;
}

}  // namespace vesk::ui
