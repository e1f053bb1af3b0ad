// Value boxes that must not overlap: the boxes of a chain's values, upright on the sheet
// whatever the axis angle, and how far one must move along a direction to clear others.
#pragma once

#include <vector>

#include "common/point.hpp"

namespace vesk {

// An upright box: its centre and half its width and height, drawing units.
struct ValueArea {
  long double cx = 0.0L;
  long double cy = 0.0L;
  long double hw = 0.0L;
  long double hh = 0.0L;
};

// True when the two boxes share inner points; boxes that only touch do not overlap.
bool Overlap(const ValueArea& a, const ValueArea& b);

// The least t >= 0 for which `moving` shifted by t along the unit direction overlaps
// none of `others`: 0 when it overlaps none where it is.
long double ClearingShift(const ValueArea& moving, XPoint direction,
                          const std::vector<ValueArea>& others);

}  // namespace vesk
