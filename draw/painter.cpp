/*
 * The variant selects the Paint overload, the virtual call the back end.
 */
#include "draw/painter.hpp"

namespace vesk::draw {

void PaintShape(const Shape& shape, Painter& painter) {
  std::visit([&painter](const auto& s) { painter.Paint(s); }, shape);
}

}  // namespace vesk::draw
