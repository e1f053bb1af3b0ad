#include "common/rounding.hpp"

#include <cmath>
#include <limits>

namespace vesk {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the rounding steps are defined on the 80-bit extended format");

// Exact powers of ten; 10^14 still fits a 64-bit significand.
constexpr long double kPowersOfTen[] = {1e0L, 1e1L, 1e2L,  1e3L,  1e4L,  1e5L,  1e6L, 1e7L,
                                        1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L};
constexpr int32_t kMaxDigits = 14;

// Added before the cut: the extended value nearest to 0.9, not 1 - epsilon, so that
// a remainder below a tenth of the last unit is dropped in kRoundUp.
constexpr long double kRoundUpAddend = 0.9L;
constexpr long double kHalfAddend = 0.5L;

long double ScaleFactor(int32_t digits) {
  if (digits < 1 || digits > kMaxDigits) {
    return 1.0L;
  }
  return kPowersOfTen[digits];
}

long double Addend(int32_t mode) {
  switch (mode) {
    case kRoundDown:
      return 0.0L;
    case kRoundUp:
      return kRoundUpAddend;
    default:
      return kHalfAddend;
  }
}

}  // namespace

double RoundDigits(double value, int32_t digits, int32_t mode) {
  const long double f = ScaleFactor(digits);
  // Each operation rounds to the 64-bit significand; the cut sees that rounded sum.
  long double a = std::fabs(static_cast<long double>(value)) * f;
  a = a + Addend(mode);
  a = std::trunc(a);
  const double magnitude = static_cast<double>(a / f);
  return value < 0 ? -magnitude : magnitude;
}

}  // namespace vesk
