#include "common/rounding.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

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

// Far from 1: the rule holds at every magnitude and at the ends of the digit range.
TEST(RoundDigitsTest, LargeAndSmallMagnitudes) {
  const RoundCase cases[] = {
      // 2^52 - 0.5 is held exactly; its half goes up to 2^52.
      {4503599627370495.5, 0, kRoundHalfUp, 4503599627370496.0},
      {4503599627370495.5, 0, kRoundDown, 4503599627370495.0},
      // 2^53 - 1 is a whole number: nothing to raise.
      {9007199254740991.0, 0, kRoundUp, 9007199254740991.0},
      {123456789.987654, 2, kRoundDown, 123456789.98},
      {123456789.987654, 2, kRoundHalfUp, 123456789.99},
      {-123456789.987654, 2, kRoundUp, -123456789.99},
      // A thousandth of the last unit is below the tenth that kRoundUp raises from.
      {0.000001, 3, kRoundUp, 0.0},
      {0.00011, 3, kRoundUp, 0.001},
      {0.00011, 3, kRoundDown, 0.0},
      {1.5, 14, kRoundDown, 1.5},
      {98765.4321, 8, kRoundHalfUp, 98765.4321},
  };
  CheckCases(cases);
}

// The text of n / 10^digits, "12345" and 2 giving "123.45".
std::string DecimalText(int64_t n, int32_t digits) {
  std::string text = std::to_string(n);
  if (digits == 0) {
    return text;
  }
  if (text.size() <= static_cast<size_t>(digits)) {
    text.insert(0, static_cast<size_t>(digits) + 1 - text.size(), '0');
  }
  // One char, not ".": g++ 12 at -O3 warns of an overlap there that cannot happen.
  text.insert(text.size() - static_cast<size_t>(digits), 1, '.');
  return text;
}

// The double nearest to a decimal text (from_chars rounds correctly).
double NearestDouble(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Every eighth from 0 to 10000 at 0 to 3 digits, in each mode and with both signs. A
// double holds these values exactly, and their scaled values too, so the rule can be
// worked out on integers alone: the scaled value is whole + eighths / 8, which is cut
// down, raised from a tenth (an eighth is more), or raised from a half; the result is
// the double nearest to that decimal. No step of RoundDigits is repeated here.
TEST(RoundDigitsTest, EighthsFollowTheDecimalRule) {
  constexpr int64_t kPowers[] = {1, 10, 100, 1000};
  for (int64_t k = 0; k <= 80000; ++k) {
    const double value = static_cast<double>(k) / 8;
    for (int32_t digits = 0; digits <= 3; ++digits) {
      const int64_t scaled_eighths = k * kPowers[digits];
      const int64_t whole = scaled_eighths / 8;
      const int64_t eighths = scaled_eighths % 8;
      const int64_t results[] = {whole, whole + (eighths > 0 ? 1 : 0),
                                 whole + (eighths >= 4 ? 1 : 0)};
      for (const int32_t mode : {kRoundDown, kRoundUp, kRoundHalfUp}) {
        const std::string text = DecimalText(results[mode], digits);
        const double expected = NearestDouble(text);
        const double got = RoundDigits(value, digits, mode);
        const double got_negative = RoundDigits(-value, digits, mode);
        if (got != expected || (k > 0 && got_negative != -expected)) {
          ADD_FAILURE() << "RoundDigits(" << k << " / 8, " << digits << ", " << mode << ") gave "
                        << got << " and " << got_negative << ", the rule " << text;
          return;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vesk
