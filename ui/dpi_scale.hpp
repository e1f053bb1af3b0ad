// Scaling a design made at 96 DPI to a screen of another DPI, the way a form toolkit
// scales a form: every coordinate is multiplied by DPI / 96 and rounded on its own, so
// controls whose edges touch in the design still touch on the screen.
#pragma once

#include <cstdint>

#include "ui/layout.hpp"

namespace vesk::ui {

inline constexpr int32_t kDesignDpi = 96;
// What a screen may sensibly report: half the design's DPI to ten times it (Windows
// offers 100 % to 500 %). Anything else comes from a broken setting.
inline constexpr int32_t kMinDpi = 48;
inline constexpr int32_t kMaxDpi = 960;

// The DPI to lay out at: `reported` when it lies in [kMinDpi, kMaxDpi], else 96.
// 0 (no answer), negative or 100000 give 96.
int32_t SaneDpi(int64_t reported);

// One design coordinate or length at `dpi`: v * dpi / 96, halves rounded up (towards
// +infinity): 13 at 144 gives 19.5, so 20; 1 at 120 gives 1.25, so 1; -1 at 144 gives -1.
// `dpi` must be sane (SaneDpi).
int32_t ScaleLength(int32_t v, int32_t dpi);

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  constexpr int32_t width() const { return right - left; }
  constexpr int32_t height() const { return bottom - top; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The design rectangle x, y, w, h scaled by its edges: left = ScaleLength(x),
// right = ScaleLength(x + w), and so on. Scaling the width on its own would open a
// one-pixel gap, or an overlap, between neighbours.
Rect ScaleRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t dpi);

// A control's place in its parent at `dpi`.
Rect ScaledPlace(const ControlLayout& row, int32_t dpi);

// A font at `dpi`: its pixel height scaled (Tahoma 13 px becomes 20 px at 144 DPI).
FontDesign ScaleFont(FontDesign font, int32_t dpi);

}  // namespace vesk::ui
