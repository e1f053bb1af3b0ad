// The points of the plane that the tool, the drawing core and the geometry helpers share.
#pragma once

namespace vesk {

// A point of the drawing: drawing units, y up, as the exchange file gives it.
struct DPoint {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const DPoint&, const DPoint&) = default;
};

// A point while it is being computed, in extended precision; it becomes a DPoint where
// it is handed to a command or a geometry helper.
struct XPoint {
  long double x = 0.0L;
  long double y = 0.0L;
};

}  // namespace vesk
