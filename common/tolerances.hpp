// The tolerances of the plane geometry. Each is compared in extended precision, so the
// bound itself is the long double 1e-10, which lies just below the double nearest to
// 1e-10: a length written as 1e-10 in a file is above the bound.
#pragma once

namespace vesk {

// Drawing units. Two levels or coordinates closer than this are the same: a dimension
// this short measures nothing, a value centre this near a foot's level is beyond it,
// an overshoot this short is not drawn, and an entity this small has no extent. Jw_cad
// itself keeps coordinates to about 1e-8; this is well below anything a user can draw.
inline constexpr long double kSameLengthEps = 1e-10L;

}  // namespace vesk
