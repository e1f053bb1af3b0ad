// Rounding of a measured value to the decimals the dimension shows.
#pragma once

#include <cstdint>

namespace vesk {

// Rounding modes, numbered as the items of the dialog's rounding list; any other
// number rounds like kRoundHalfUp.
constexpr int32_t kRoundDown = 0;    // truncate toward zero
constexpr int32_t kRoundUp = 1;      // a remainder of a tenth of the last unit or more raises it
constexpr int32_t kRoundHalfUp = 2;  // halves away from zero

// value rounded to digits decimals (1 to 14; any other number keeps no decimals),
// working on the magnitude so that negative values round symmetrically:
// (12.3456, 3, kRoundDown) gives 12.345, (2.31, 1, kRoundUp) gives 2.4,
// (0.125, 2, kRoundHalfUp) gives 0.13, (-2.35, 1, kRoundHalfUp) gives -2.4.
// The scaled magnitude is rounded in extended precision before it is cut, so a
// double just below a decimal boundary stays below it: (1.005, 2, kRoundHalfUp)
// gives 1 and (2.3, 1, kRoundDown) gives 2.2.
double RoundDigits(double value, int32_t digits, int32_t mode);

}  // namespace vesk
