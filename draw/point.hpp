// A point of the drawing in the drawing core: the tool's own point type (drawing units,
// y up, as the exchange file gives it). Every back end turns it onto its own surface
// (SVG and the screen both run y down).
#pragma once

#include "common/point.hpp"

namespace vesk::draw {

using vesk::DPoint;

}  // namespace vesk::draw
