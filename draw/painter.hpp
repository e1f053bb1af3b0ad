// A drawing surface for shapes. Each back end (the SVG writer of jwc2svg, the dialog's
// preview on the screen) implements it; the scene hands it the shapes in order.
#pragma once

#include "draw/shapes.hpp"

namespace vesk::draw {

class Painter {
 public:
  virtual ~Painter() = default;

  virtual void Paint(const Line& shape) = 0;
  virtual void Paint(const Circle& shape) = 0;
  virtual void Paint(const Arc& shape) = 0;
  virtual void Paint(const FilledPolygon& shape) = 0;
  virtual void Paint(const FilledSector& shape) = 0;
  virtual void Paint(const FilledSegment& shape) = 0;
  virtual void Paint(const FilledRing& shape) = 0;
  virtual void Paint(const Dot& shape) = 0;
  virtual void Paint(const Marker& shape) = 0;
  virtual void Paint(const Text& shape) = 0;
  virtual void Paint(const Outline& shape) = 0;
  virtual void Paint(const Label& shape) = 0;
  virtual void Paint(const Cross& shape) = 0;
  // What is painted between the two shows through at opacity (0 to 1).
  virtual void BeginFaint(double opacity) = 0;
  virtual void EndFaint() = 0;
};

// Hands one shape to the painter's method for its kind.
void PaintShape(const Shape& shape, Painter& painter);

}  // namespace vesk::draw
