// The marks at the two ends of the dimension line: line arrows or point markers,
// turned outward with an overshoot (or the extension to the value) when the
// dimension line has no room for them or the value lies beyond a foot.
#pragma once

#include <array>
#include <cstdint>

#include "tool/dim_geometry.hpp"
#include "tool/dim_settings.hpp"
#include "tool/figure.hpp"

namespace vesk {

struct EndMarkSettings {
  EndMarkKind Start = EndMarkKind::kLineArrow;  // mark at A
  EndMarkKind End = EndMarkKind::kLineArrow;    // mark at B
  double MarkScale = 1.0;                       // m: point markers, unscaled
  long double ArrowLength = 3.0L;               // a, paper mm
  long double ArrowAngle = 15.0L;               // beta, degrees
  long double Overshoot = 0.0L;                 // r, drawing units: past a reversed end
  long double Scale = 1.0L;                     // s, the layer group's scale
};

// The length along the dimension line that a mark of this kind needs, in drawing
// units: a × cos beta for the line arrow, 7.5, 1.25 or 1.25 × √2 times m for the
// markers, all times s.
long double EndMarkRoom(EndMarkKind kind, const EndMarkSettings& marks);

// The marks point back in from outside when the two rooms together exceed the
// length L, and always when the value lies beyond a foot.
bool EndsReversed(const EndMarkSettings& marks, double length, ValuePlace place);

// The start foot's mark, then the end foot's; at each, first the overshoot or the
// extension to the value (reversed ends only), then the arrow strokes or the marker.
std::array<EndMark, 2> BuildEndMarks(const DimFeet& feet, const ValueLayout& layout,
                                     const EndMarkSettings& marks);

}  // namespace vesk
