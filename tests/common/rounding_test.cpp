#include "common/rounding.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace vesk {
namespace {

struct RoundCase {
  double value;
  int32_t digits;
  int32_t mode;
  double expected;
};

void CheckCases(const RoundCase* begin, const RoundCase* end) {
  for (const RoundCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(testing::Message()
                 << "RoundDigits(" << c->value << ", " << c->digits << ", " << c->mode << ")");
    const double got = RoundDigits(c->value, c->digits, c->mode);
    EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(c->expected))
        << got << " vs " << c->expected;
  }
}

template <size_t N>
void CheckCases(const RoundCase (&cases)[N]) {
  CheckCases(cases, cases + N);
}

TEST(RoundDigitsTest, ModesOnTypicalValues) {
  const RoundCase cases[] = {
      {2.34, 1, kRoundUp, 2.4},
      {2.301, 1, kRoundUp, 2.3},
      {2.31, 1, kRoundUp, 2.4},
      {0.01, 1, kRoundUp, 0.1},
      {12.3456, 3, kRoundDown, 12.345},
      {12.3456, 3, kRoundUp, 12.346},
      {12.3456, 3, kRoundHalfUp, 12.346},
      {1234.5, 0, kRoundHalfUp, 1235},
      {0.0, 3, kRoundUp, 0.0},
      {5, 2, kRoundDown, 5},
  };
  CheckCases(cases);
}

TEST(RoundDigitsTest, HalfAwayFromZero) {
  const RoundCase cases[] = {
      {0.125, 2, kRoundHalfUp, 0.13},  // held exactly: the half goes up
      {2.5, 0, kRoundHalfUp, 3},
      {-2.5, 0, kRoundHalfUp, -3},
      {-2.35, 1, kRoundHalfUp, -2.4},
      {0.375, 2, kRoundHalfUp, 0.38},
      // The doubles nearest to these decimals lie below the half.
      {1.005, 2, kRoundHalfUp, 1},
      {1.2345, 3, kRoundHalfUp, 1.234},
      {0.15, 1, kRoundHalfUp, 0.1},
  };
  CheckCases(cases);
}

TEST(RoundDigitsTest, NegativeValuesRoundOnTheMagnitude) {
  const RoundCase cases[] = {
      {-2.5, 0, kRoundDown, -2},
      {-2.34, 1, kRoundUp, -2.4},
      {-12.3456, 3, kRoundDown, -12.345},
      {-0.001, 2, kRoundDown, -0.0},
  };
  CheckCases(cases);
}

// Both sides of each mode's boundary: the boundary value itself where a double
// holds it, and the double just below it.
TEST(RoundDigitsTest, BothSidesOfRoundingBoundary) {
  const RoundCase cases[] = {
      {3.0, 0, kRoundDown, 3},
      {std::nextafter(3.0, 0.0), 0, kRoundDown, 2},
      {2.25, 1, kRoundHalfUp, 2.3},
      {std::nextafter(2.25, 0.0), 1, kRoundHalfUp, 2.2},
      {1234.5, 0, kRoundHalfUp, 1235},
      {std::nextafter(1234.5, 0.0), 0, kRoundHalfUp, 1234},
      // kRoundUp raises from a tenth of the last unit: 2.1 is held a little above
      // 2.1, its predecessor below.
      {2.1, 0, kRoundUp, 3},
      {std::nextafter(2.1, 0.0), 0, kRoundUp, 2},
      {0.01, 1, kRoundUp, 0.1},
      {std::nextafter(0.01, 0.0), 1, kRoundUp, 0.0},
  };
  CheckCases(cases);
}

// The scaled value is rounded to a 64-bit significand before it is cut; a double
// product would round 0.3 * 10 up to 3 and 0.31 * 10 + 0.9 up to 4.
TEST(RoundDigitsTest, ExtendedProductKeepsBinaryValueBelowBoundary) {
  const RoundCase cases[] = {
      {0.3, 1, kRoundDown, 0.2},     {1.2, 1, kRoundDown, 1.1},
      {2.3, 1, kRoundDown, 2.2},     {0.31, 1, kRoundUp, 0.3},
      {0.105, 2, kRoundHalfUp, 0.1}, {0.5, 1, kRoundDown, 0.5},  // held exactly: stays
  };
  CheckCases(cases);
}

TEST(RoundDigitsTest, DigitsOutsideOneToFourteenKeepNoDecimals) {
  const RoundCase cases[] = {
      {7.25, 15, kRoundDown, 7}, {7.25, -1, kRoundDown, 7},
      {7.25, 0, kRoundDown, 7},  {7.75, 15, kRoundHalfUp, 8},
      {7.25, 100, kRoundUp, 8},  {0.12345678901234567, 14, kRoundDown, 0.12345678901234},
  };
  CheckCases(cases);
}

TEST(RoundDigitsTest, UnknownModeRoundsHalfUp) {
  const RoundCase cases[] = {
      {12.3456, 3, 5, 12.346},
      {2.5, 0, -1, 3},
      {2.45, 1, 3, 2.5},
      {2.44, 1, 99, 2.4},
  };
  CheckCases(cases);
}

TEST(RoundDigitsTest, NonFiniteValuesPassThrough) {
  EXPECT_EQ(RoundDigits(INFINITY, 2, kRoundUp), INFINITY);
  EXPECT_EQ(RoundDigits(-INFINITY, 2, kRoundDown), -INFINITY);
  EXPECT_TRUE(std::isnan(RoundDigits(NAN, 2, kRoundHalfUp)));
}

// ---- slow exact model ----------------------------------------------------------
//
// Each step of RoundDigits modelled on integers: a binary number n * 2^e, rounded
// to a given number of significant bits with ties to even, as the floating-point
// unit does. No floating-point arithmetic is involved beyond taking the double apart.

__extension__ typedef unsigned __int128 U128;

struct Binary {
  U128 n = 0;
  int e = 0;
};

int BitLength(U128 n) {
  const auto high = static_cast<uint64_t>(n >> 64);
  const auto low = static_cast<uint64_t>(n);
  return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
}

// sticky: bits below n were dropped already and were not all zero.
Binary RoundToBits(Binary x, int bits, bool sticky = false) {
  const int drop = BitLength(x.n) - bits;
  if (drop <= 0) {
    return x;
  }
  const U128 kept = x.n >> drop;
  const U128 rest = x.n & ((U128{1} << drop) - 1);
  const U128 half = U128{1} << (drop - 1);
  const bool up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
  Binary out{kept + (up ? 1 : 0), x.e + drop};
  if (BitLength(out.n) > bits) {
    out.n >>= 1;
    ++out.e;
  }
  return out;
}

Binary Add(Binary a, Binary b) {
  if (b.n == 0) {
    return a;
  }
  const int e = std::min(a.e, b.e);
  EXPECT_LT(BitLength(a.n) + (a.e - e), 126);
  EXPECT_LT(BitLength(b.n) + (b.e - e), 126);
  return {(a.n << (a.e - e)) + (b.n << (b.e - e)), e};
}

// t / f with 66 significant bits and whether a remainder was left.
Binary Divide(uint64_t t, uint64_t f, bool& sticky) {
  Binary q{t / f, 0};
  U128 r = t % f;
  while (BitLength(q.n) < 66) {
    r <<= 1;
    q.n = (q.n << 1) | (r >= f ? 1 : 0);
    r = r >= f ? r - f : r;
    --q.e;
  }
  sticky = r != 0;
  return q;
}

double SlowRoundDigits(double value, int32_t digits, int32_t mode) {
  const uint64_t f = digits >= 1 && digits <= 14 ? static_cast<uint64_t>(std::pow(10, digits)) : 1;
  int e = 0;
  const double unit = std::frexp(std::fabs(value), &e);
  const Binary magnitude{static_cast<uint64_t>(std::ldexp(unit, 53)), e - 53};
  const Binary product = RoundToBits({magnitude.n * f, magnitude.e}, 64);
  // 0.9 to 64 bits: the integer nearest to 0.9 * 2^64, over 2^64.
  const Binary nine{((U128{9} << 64) + 5) / 10, -64};
  const Binary half{1, -1};
  const Binary addend = mode == 0 ? Binary{} : mode == 1 ? nine : half;
  const Binary sum = RoundToBits(Add(product, addend), 64);
  const uint64_t truncated = static_cast<uint64_t>(sum.e >= 0     ? sum.n << sum.e
                                                   : sum.e > -128 ? sum.n >> -sum.e
                                                                  : 0);
  double result = 0.0;
  if (truncated != 0) {
    bool sticky = false;
    const Binary exact = Divide(truncated, f, sticky);
    const Binary quotient = RoundToBits(exact, 64, sticky);
    const Binary stored = RoundToBits(quotient, 53);
    result = std::ldexp(static_cast<double>(static_cast<uint64_t>(stored.n)), stored.e);
  }
  return value < 0 ? -result : result;
}

testing::AssertionResult SameAsModel(double value, int32_t digits, int32_t mode) {
  const double fast = RoundDigits(value, digits, mode);
  const double slow = SlowRoundDigits(value, digits, mode);
  if (std::bit_cast<uint64_t>(fast) == std::bit_cast<uint64_t>(slow)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << std::hexfloat << "RoundDigits(" << value << ", " << digits
                                     << ", " << mode << ") = " << fast << ", model gives " << slow;
}

TEST(RoundDigitsTest, ModelAgreesOnAllThousandthsUpTo200) {
  for (int32_t k = 0; k <= 200000; ++k) {
    const double value = k / 1000.0;
    for (int32_t digits = 0; digits <= 3; ++digits) {
      for (int32_t mode = 0; mode <= 2; ++mode) {
        ASSERT_TRUE(SameAsModel(value, digits, mode));
      }
    }
  }
}

TEST(RoundDigitsTest, ModelAgreesOnHalves) {
  for (int32_t k = 0; k <= 200000; ++k) {
    ASSERT_TRUE(SameAsModel(k + 0.5, 0, kRoundHalfUp));
    ASSERT_TRUE(SameAsModel(-(k + 0.5), 0, kRoundHalfUp));
    ASSERT_TRUE(SameAsModel((2 * k + 1) / 20.0, 1, kRoundHalfUp));
    ASSERT_TRUE(SameAsModel((2 * k + 1) / 2000.0, 3, kRoundHalfUp));
  }
}

TEST(RoundDigitsTest, ModelAgreesOnRandomValues) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> logMagnitude(-6.0, 9.0);
  std::uniform_int_distribution<int32_t> digitsOf(-1, 15);
  std::uniform_int_distribution<int32_t> modeOf(0, 3);
  std::uniform_int_distribution<int32_t> nudge(-3, 3);
  for (int i = 0; i < 100000; ++i) {
    const int32_t digits = digitsOf(random);
    const int32_t mode = modeOf(random);
    double value = std::pow(10.0, logMagnitude(random));
    if (i % 2 == 1) {
      // Near a boundary: a half or a tenth of the last unit, a few doubles off.
      const double unit = digits >= 1 && digits <= 14 ? std::pow(10.0, -digits) : 1.0;
      value = (std::floor(value / unit) + (i % 4 == 1 ? 0.5 : 0.1)) * unit;
      for (int32_t step = nudge(random); step != 0; step += step > 0 ? -1 : 1) {
        value = std::nextafter(value, step > 0 ? INFINITY : 0.0);
      }
    }
    const double scaled = value * (digits >= 1 && digits <= 14 ? std::pow(10.0, digits) : 1.0);
    if (scaled >= 0x1p60) {
      continue;  // beyond the model's integer range
    }
    ASSERT_TRUE(SameAsModel(i % 3 == 0 ? -value : value, digits, mode));
  }
}

}  // namespace
}  // namespace vesk
