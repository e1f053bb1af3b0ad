// Dashed strokes for back ends that draw only solid lines: a path cut into the pieces a
// dash pattern leaves drawn.
#pragma once

#include <vector>

#include "draw/point.hpp"

namespace vesk::draw {

// The drawn pieces of the open path `points` under `pattern` (lengths along the path,
// alternately drawn and skipped, in the points' units), the pattern running on across
// corners. An empty pattern, one without length or with a negative length draws the
// whole path as one piece.
// The path (0,0) (10,0) (10,10) with the pattern {6, 3} gives
// (0,0)-(6,0), (9,0)-(10,0)-(10,5), (10,8)-(10,10).
std::vector<std::vector<DPoint>> DashPieces(const std::vector<DPoint>& points,
                                            const std::vector<double>& pattern);

}  // namespace vesk::draw
