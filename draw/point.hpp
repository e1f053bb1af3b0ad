// A point of the drawing: drawing units, y up, as the exchange file gives it. Every back
// end turns it onto its own surface (SVG and the screen both run y down).
#pragma once

namespace vesk::draw {

struct Pt {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const Pt&, const Pt&) = default;
};

}  // namespace vesk::draw
