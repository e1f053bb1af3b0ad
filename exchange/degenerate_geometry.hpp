// The degenerate-geometry checks shared by the entity commands (which drop such an
// entity instead of writing it) and the entity appenders (which refuse to store it):
// both must agree, or an appended entity could vanish on the way out.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "common/geometry.hpp"
#include "common/text.hpp"
#include "common/tolerances.hpp"

namespace vesk::detail {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the tolerances below are compared in 80-bit extended precision");

// Coinciding points, zero lengths and radii: the geometry's one tolerance for lengths
// (common/tolerances.hpp); a double 1e-10 counts as non-zero.
constexpr long double kZeroEps = kSameLengthEps;

inline bool Coincide(double x1, double y1, double x2, double y2) {
  return std::fabs(static_cast<long double>(x2) - x1) < kZeroEps &&
         std::fabs(static_cast<long double>(y2) - y1) < kZeroEps;
}

// For radii, where a negative value is as useless as zero.
inline bool NotPositive(double v) { return static_cast<long double>(v) <= kZeroEps; }

inline bool NearZero(double v) { return std::fabs(static_cast<long double>(v)) <= kZeroEps; }

inline bool ZeroDirection(double dx, double dy) { return NearZero(dx) && NearZero(dy); }

// True when the text is only spaces, ideographic spaces and control characters. The
// first code unit settles it for almost every text without building the stripped copy.
inline bool Blank(std::u16string_view m) {
  if (m.empty()) {
    return true;
  }
  return StripSpaces(m.substr(0, 1)).empty() && StripSpaces(m).empty();
}

// The measured value of a dimension is rounded to a multiple of this, so that the
// binary noise of the distance does not show (√2 gives 1.4142135624).
constexpr long double kValueStep = 1e-10L;

// std::trunc rather than an integer cast: the quotient passes the range of every
// integer type from a length of about 1e9 on, and NaN must stay NaN.
inline double RoundedLength(double lx1, double ly1, double lx2, double ly2) {
  const long double length = PointDistance(lx1, ly1, lx2, ly2);
  return static_cast<double>(std::trunc(length / kValueStep + 0.5L) * kValueStep);
}

// The codes Jw_cad knows for "sc" and "se" solids.
inline bool SolidCodeC(int32_t cod) { return cod == 0 || cod == 5 || cod == 100 || cod == -1; }
inline bool SolidCodeD(int32_t cod) { return cod == 0 || cod == 100; }

// The inner radius of a ring solid must be positive and smaller than r by more
// than the tolerance.
inline bool RingDegenerate(double r, double h, double ri) {
  return NotPositive(r) || NearZero(h) || NotPositive(ri) ||
         static_cast<long double>(ri) >= static_cast<long double>(r) - kZeroEps;
}

}  // namespace vesk::detail
