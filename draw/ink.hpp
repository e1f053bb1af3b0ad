// How a stroke looks: its colour and its Jw_cad line type, and the dash pattern that
// stands for each line type in the pictures.
#pragma once

#include <cstdint>
#include <vector>

namespace vesk::draw {

// Colour (packed r + g * 256 + b * 65536) and Jw_cad line-type number of a stroke.
struct Ink {
  int32_t color = 0;
  int32_t ltp = 1;
  friend bool operator==(const Ink&, const Ink&) = default;
};

// The width of every stroke, in pixels of the picture.
constexpr double kLinePixels = 1.0;

// The dash pattern of a line type in pixels: empty (solid) for type 1, a pattern of its
// own for 2 to 9, a plain dash for every other type.
std::vector<double> DashPixels(int32_t ltp);

}  // namespace vesk::draw
