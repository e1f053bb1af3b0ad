// The box around what a picture shows, to frame it.
#pragma once

#include "draw/point.hpp"
#include "draw/shapes.hpp"

namespace vesk::draw {

struct Bounds {
  bool empty = true;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  void Add(DPoint p);  // points that are not finite are left out
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Widens bounds by the drawing-unit extent of shape: an arc by points along it, a text
// by its box, a label, a cross and a dot by their point alone; an outline (a text box
// already counted) adds nothing.
void AddBounds(const Shape& shape, Bounds& bounds);

}  // namespace vesk::draw
