/*
 * Checks number formatting (plain and with thousands commas), the digit steps below it, zero
 * trimming, full-width conversion and text width. Formatting is tested twice: against tables of
 * literal results, then against a slow decimal model built here. In the model, ExactExpansion
 * turns a double into its full decimal string, SlowFormat rounds and lays out a copy of it, and
 * SameAsModel compares that text with FormatFixed and FormatGrouped. The model writes neither
 * exponent form nor non-finite values, so the comparisons stay below 1e18 and the tables cover the
 * rest.
 */
#include "common/value_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/numbers.hpp"
#include "common/rounding.hpp"
#include "common/utf.hpp"

namespace vesk {
namespace {

// Turns UTF-16 results into UTF-8 for comparison with plain literals and for readable messages.
// Lone surrogates all become U+FFFD on the way, so a comparison that must tell them apart has to
// use the UTF-16 strings themselves.
std::string Narrow(const std::u16string& s) { return Utf16ToUtf8(s); }

// One value with the expected text of both formatters, in UTF-8. The two texts differ only by the
// commas in the integer part.
struct FormatCase {
  double value;
  int32_t decimals;
  const char* fixed;
  const char* grouped;
};

// Runs both formatters on each row, so a rounding or sign rule is checked with and without commas.
// The trace names the value and decimals, since the failing line is the same for all rows.
void CheckFormats(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value << ", decimals " << c.decimals);
    EXPECT_EQ(Narrow(FormatFixed(c.value, c.decimals)), c.fixed);
    EXPECT_EQ(Narrow(FormatGrouped(c.value, c.decimals)), c.grouped);
  }
}

// The last row has 18 integer digits, and the double nearest to 123456789012345678 is
// 123456789012345680, which is what must be written.
TEST(FormatTest, TypicalValues) {
  CheckFormats({
      {1234.5, 3, "1234.500", "1,234.500"},
      {1234567, 0, "1234567", "1,234,567"},
      {1234567.5, 1, "1234567.5", "1,234,567.5"},
      {0, 2, "0.00", "0.00"},
      {123, 0, "123", "123"},
      {1234, 0, "1234", "1,234"},
      {123456, 2, "123456.00", "123,456.00"},
      {0.5, 3, "0.500", "0.500"},
      {-1234567, 0, "-1234567", "-1,234,567"},
      {-0.25, 2, "-0.25", "-0.25"},
      {12345.6, 2, "12345.60", "12,345.60"},
      {123456789012345678.0, 0, "123456789012345680", "123,456,789,012,345,680"},
  });
}

TEST(FormatTest, Carrying) {
  CheckFormats({
      {999.5, 0, "1000", "1,000"},
      {99.5, 0, "100", "100"},
      {0.5, 0, "1", "1"},
      {9.9999, 3, "10.000", "10.000"},
      {999999.9996, 3, "1000000.000", "1,000,000.000"},
      {0.96, 1, "1.0", "1.0"},
      {0.0996, 3, "0.100", "0.100"},
      {-999.5, 0, "-1000", "-1,000"},
  });
}

// Halves of the exact binary value go away from zero; printf would give «0.12» and «2».
TEST(FormatTest, HalfAwayFromZero) {
  CheckFormats({
      {0.125, 2, "0.13", "0.13"},
      {0.375, 2, "0.38", "0.38"},
      {2.5, 0, "3", "3"},
      {-2.5, 0, "-3", "-3"},
      {1234.5, 0, "1235", "1,235"},
      {0.0625, 3, "0.063", "0.063"},
      // The doubles nearest to these lie below the half.
      {1.005, 2, "1.00", "1.00"},
      {9.995, 2, "9.99", "9.99"},
      // 123456789012345.0625 has 19 significant digits; the first rounding, to 18,
      // already carries the half up.
      {123456789012345.0625, 3, "123456789012345.063", "123,456,789,012,345.063"},
      {123456789012345.0625, 2, "123456789012345.06", "123,456,789,012,345.06"},
      // 0.0195 is held as 0.019499999999999999722...; at 18 significant digits that is
      // 0.0195000000000000000, whose half then goes up.
      {0.0195, 3, "0.020", "0.020"},
  });
}

// The sign depends on the rounded digits and not on the input: -0.001 at 2 decimals has only zeros
// left and loses its minus, while -0.005 rounds to -0.01 and keeps it.
TEST(FormatTest, ResultZero) {
  CheckFormats({
      {0.0, 0, "0", "0"},
      {-0.0, 2, "0.00", "0.00"},
      {-0.001, 2, "0.00", "0.00"},
      {-0.4, 0, "0", "0"},
      {0.4, 0, "0", "0"},
      {0.0049, 2, "0.00", "0.00"},
      {-0.005, 2, "-0.01", "-0.01"},  // held just beyond the half
      {1e-300, 18, "0.000000000000000000", "0.000000000000000000"},
      {std::numeric_limits<double>::denorm_min(), 3, "0.000", "0.000"},
  });
}

// The limit of 18 significant digits counts integer digits too. 1234.5678 uses 4 of them before
// the point, which leaves 14 decimals; the last four of the 18 requested are filled with zeros.
TEST(FormatTest, VaryingDecimals) {
  CheckFormats({
      {1234.5678, 0, "1235", "1,235"},
      {1234.5678, 1, "1234.6", "1,234.6"},
      {1234.5678, 2, "1234.57", "1,234.57"},
      {1234.5678, 3, "1234.568", "1,234.568"},
      {1234.5678, 4, "1234.5678", "1,234.5678"},
      {1234.5678, 8, "1234.56780000", "1,234.56780000"},
      // Beyond 18 significant digits only zeros follow.
      {1234.5678, 18, "1234.567800000000030000", "1,234.567800000000030000"},
      {0.1, 18, "0.100000000000000006", "0.100000000000000006"},
      {1.5, -1, "2", "2"},                                        // clamped to 0
      {0.1, 25, "0.100000000000000006", "0.100000000000000006"},  // clamped to 18
  });
}

// 1e18 is the first value with 19 integer digits, more than the 18 that are kept. From there the
// decimals and the grouping have no effect, and the mantissa carries no trailing zeros. The double
// just below, 999999999999999872, still has 18 digits and is written in full.
TEST(FormatTest, ExponentFormFromTenToTheEighteen) {
  CheckFormats({
      {1e18, 2, "1E18", "1E18"},
      {1.5e20, 0, "1.5E20", "1.5E20"},
      {-2.5e18, 3, "-2.5E18", "-2.5E18"},
      // The double is 123456789012345685803008.
      {123456789012345678901234.0, 0, "1.23456789012345686E23", "1.23456789012345686E23"},
      {std::numeric_limits<double>::max(), 0, "1.79769313486231571E308", "1.79769313486231571E308"},
      {std::nextafter(1e18, 0.0), 0, "999999999999999872", "999,999,999,999,999,872"},
  });
  // The 0 that ends "1.5E20" belongs to the exponent. Trimming it would turn the value into 1.5E2,
  // so the exponent forms have to pass through TrimZeros unchanged.
  for (double value : {1e18, 1.5e20, 123456789012345678901234.0}) {
    EXPECT_EQ(TrimZeros(FormatFixed(value, 3)), FormatFixed(value, 3));
  }
}

TEST(FormatTest, NonFiniteValues) {
  CheckFormats({
      {std::numeric_limits<double>::infinity(), 2, "INF", "INF"},
      {-std::numeric_limits<double>::infinity(), 2, "-INF", "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "NAN", "NAN"},
  });
}

// ---- the decimal steps -------------------------------------------------------------

struct DigitsCase {
  // The value is 0.digits times ten to the power of point, so {"1235", 2} is 12.35. The point may
  // lie past the last digit: {"10000", 301} is 1e300.
  const char* digits;
  int32_t point;
};

void ExpectDigits(const detail::DecimalDigits& got, const DigitsCase& want) {
  EXPECT_EQ(got.digits, want.digits);
  EXPECT_EQ(got.point, want.point);
}

// One is added to the last digit, whatever its place value. If all digits are nines, the string
// grows by a digit and the point moves with it: "999" with point 2 (99.9) becomes "1000" with
// point 3 (100.0). A leading zero absorbs the carry, so "0999" keeps its point.
TEST(DecimalStepsTest, CarryOne) {
  struct {
    DigitsCase in, out;
  } const cases[] = {
      {{"1299", 4}, {"1300", 4}}, {{"999", 3}, {"1000", 4}}, {{"999", 2}, {"1000", 3}},
      {{"0999", 0}, {"1000", 0}}, {{"", 0}, {"1", 1}},       {{"9", 0}, {"10", 1}},
      {{"120", 1}, {"121", 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.digits << " point " << c.in.point);
    detail::DecimalDigits number{c.in.digits, c.in.point};
    detail::CarryOne(number);
    ExpectDigits(number, c.out);
  }
}

// The keep count runs from the front of the string and includes leading zeros. "0995" cut to 3
// leaves "099", and the dropped 5 carries it to "100" with the point still at 0. With keep 0 the
// first digit alone decides: 0.5 becomes 1 and 0.49 becomes an empty string.
TEST(DecimalStepsTest, RoundHalfAway) {
  struct {
    DigitsCase in;
    size_t keep;
    DigitsCase out;
  } const cases[] = {
      {{"1234", 2}, 3, {"123", 2}}, {{"1235", 2}, 3, {"124", 2}}, {{"9995", 3}, 3, {"1000", 4}},
      {{"5", 0}, 0, {"1", 1}},      {{"49", 0}, 0, {"", 0}},      {{"0995", 0}, 3, {"100", 0}},
      {{"12", 2}, 5, {"12", 2}},  // nothing to cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.in.digits << " point " << c.in.point << " keep " << c.keep);
    detail::DecimalDigits number{c.in.digits, c.in.point};
    detail::RoundHalfAway(number, c.keep);
    ExpectDigits(number, c.out);
  }
}

// Leading zeros after the point are stored but don't count as significant, so 0.001 at 3 digits
// gives "00100". Digits past the limit are dropped: 2^64 is 18446744073709551616, and its first 19
// digits end in 161 although a 6 follows. The rows for 0.001 and 0.001L differ because the two
// types hold different neighbours of that value.
TEST(DecimalStepsTest, ExactDigitsCutWithoutRounding) {
  struct {
    long double value;
    int32_t significant;
    DigitsCase out;
  } const cases[] = {
      {0.375L, 19, {"375", 0}},   {0.1, 19, {"1000000000000000055", 0}},  // the double 0.1
      {0.001, 3, {"00100", 0}},                                           // the double 0.001
      {0.001L, 3, {"000999", 0}}, {1234.5L, 19, {"12345", 4}},
      {1234.5L, 2, {"12", 4}},    {0x1p64L, 19, {"1844674407370955161", 20}},
      {1e300, 5, {"10000", 301}}, {0.0L, 19, {"", 0}},
      {99.0L, 19, {"99", 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value));
    ExpectDigits(detail::ExactDigits(c.value, c.significant), c.out);
  }
  // The smallest extended value: 4950 zeros after the point, then 3.6452.
  const detail::DecimalDigits tiny =
      detail::ExactDigits(std::numeric_limits<long double>::denorm_min(), 5);
  // The value is 2^-16445, or 3.64519...E-4951, so cutting at five digits gives 36451 where
  // rounding would give 36452. These numbers hold where long double is the 80-bit extended type.
  EXPECT_EQ(tiny.digits.size(), 4950u + 5u);
  EXPECT_EQ(tiny.digits.substr(4950), "36451");
}

// ---- slow exact model ------------------------------------------------------------
//
// A second implementation, written differently from the one in common/ (which works
// on binary limbs and extended values) and slowly, as a reference: the exact decimal
// expansion by big-decimal arithmetic (base 10^9): m * 2^e is m * 2^e for e >= 0 and
// m * 5^-e / 10^-e otherwise. Rounding half away from zero at a digit is adding 5
// there and cutting the digit string.

using BigDecimal = std::vector<uint32_t>;  // base 10^9, least significant first
// The largest power of ten that fits in 32 bits, so each limb holds exactly nine decimal digits
// and Text can join limbs without any division.
constexpr uint32_t kBase = 1000000000;

// Schoolbook multiplication in place, lowest limb first. A limb below 10^9 times a 32-bit factor
// plus the carry fits in 64 bits, as the carry stays below the factor. For example, 999999999
// times 2 leaves 999999998 and carries 1.
void Multiply(BigDecimal& n, uint32_t factor) {
  uint64_t carry = 0;
  for (uint32_t& limb : n) {
    const uint64_t product = uint64_t{limb} * factor + carry;
    limb = static_cast<uint32_t>(product % kBase);
    carry = product / kBase;
  }
  // The carry can itself exceed the base, for instance with the factor 5^13 = 1220703125, so it
  // may need two new limbs.
  for (; carry != 0; carry /= kBase) {
    n.push_back(static_cast<uint32_t>(carry % kBase));
  }
}

// Multiplies by base^exponent in steps of base^chunk to save passes over the number. The caller
// must choose a chunk whose power fits in 32 bits: 2^29 and 5^13 do, 5^14 doesn't. With base 5,
// chunk 13 and exponent 30, that is two multiplications by 5^13 and four by 5.
void MultiplyByPower(BigDecimal& n, uint32_t base, int32_t exponent, int32_t chunk) {
  uint32_t chunkFactor = 1;
  for (int32_t i = 0; i < chunk; ++i) {
    chunkFactor *= base;
  }
  for (; exponent >= chunk; exponent -= chunk) {
    Multiply(n, chunkFactor);
  }
  for (; exponent > 0; --exponent) {
    Multiply(n, base);
  }
}

std::string Text(const BigDecimal& n) {
  std::string text;
  for (size_t i = n.size(); i-- > 0;) {
    std::string limb = std::to_string(n[i]);
    // Each limb below the top one needs its leading zeros back: the limbs {5, 1} mean 1000000005,
    // not 15. A top limb of zero only adds zeros at the front, which are stripped below; a number
    // that is zero gives an empty string.
    text += (text.empty() ? limb : std::string(9 - limb.size(), '0') + limb);
  }
  const size_t first = text.find_first_not_of('0');
  return first == std::string::npos ? "" : text.substr(first);
}

// The first point digits are the integer part, so a value below 1 has point 0 and its digits may
// begin with zeros.
struct Expansion {
  std::string digits;  // integer digits then every fraction digit
  size_t point = 0;
};

// Splits the magnitude into m * 2^e with m an integer of at most 53 bits, which loses nothing. For
// 0.375, frexp gives 0.75 and -1, so e ends as -54 and m * 5^54 is "375" followed by 51 zeros,
// with 54 fraction digits and point 0. The value must be finite, and its sign is dropped here, so
// callers pass it on separately.
Expansion ExactExpansion(double value) {
  int e = 0;
  const double unit = std::frexp(std::fabs(value), &e);
  const uint64_t m = static_cast<uint64_t>(std::ldexp(unit, 53));
  e -= 53;
  BigDecimal n{static_cast<uint32_t>(m % kBase), static_cast<uint32_t>(m / kBase % kBase),
               static_cast<uint32_t>(m / kBase / kBase)};
  Expansion x;
  if (e >= 0) {
    MultiplyByPower(n, 2, e, 29);
    x.digits = Text(n);
    x.point = x.digits.size();
    return x;
  }
  MultiplyByPower(n, 5, -e, 13);
  const size_t fractionDigits = static_cast<size_t>(-e);
  x.digits = Text(n);
  // Small values give fewer digits than there are decimal places, and the missing ones are zeros
  // after the point. 0.0625 yields 55 digits for 56 places and gets one zero in front. Without it
  // the subtraction below would wrap around.
  if (x.digits.size() < fractionDigits) {
    x.digits.insert(0, fractionDigits - x.digits.size(), '0');
  }
  x.point = x.digits.size() - fractionDigits;
  return x;
}

// Rounds the digit string to its first at digits; at must be a valid index. Only the digit at that
// position matters, since 5 or more there means at least half. "9995" cut at 3 carries through all
// the nines to "000", then gains a leading 1 and moves the point from 3 to 4. The sign plays no
// part, which makes halves go away from zero.
void AddFiveAndCut(Expansion& x, size_t at) {
  int carry = (x.digits[at] - '0' + 5) / 10;
  x.digits.resize(at);
  for (size_t i = at; i-- > 0 && carry != 0;) {
    const int digit = x.digits[i] - '0' + carry;
    x.digits[i] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  if (carry != 0) {
    x.digits.insert(x.digits.begin(), '1');
    ++x.point;
  }
}

// Takes the expansion by value because the rounding changes it. The value must be below 1e18 and
// decimals must lie in 0 to 18, as neither the exponent form nor the clamping is modelled.
std::string SlowFormat(Expansion x, bool negative, int32_t decimals, bool grouped) {
  const size_t first = x.digits.find_first_not_of('0');
  // Rounding happens twice, first to 18 significant digits and then to the decimals, and the order
  // shows in the result. 123456789012345.0625 becomes ...345.063 in the first step already, and
  // 0.0195, held slightly below the half, becomes an exact half that then goes up to 0.020.
  if (first != std::string::npos && x.digits.size() > first + 18) {
    AddFiveAndCut(x, first + 18);
  }
  if (x.digits.size() > x.point + static_cast<size_t>(decimals)) {
    AddFiveAndCut(x, x.point + static_cast<size_t>(decimals));
  }
  // After the cut to 18 significant digits there may be fewer decimals than requested; zeros fill
  // the rest.
  x.digits.resize(x.point + static_cast<size_t>(decimals), '0');
  std::string integer = x.digits.substr(0, x.point);
  integer.erase(0, integer.find_first_not_of('0') == std::string::npos
                       ? integer.size()
                       : integer.find_first_not_of('0'));
  // A value that stays below 1 has no integer digits at all, but a zero is still written before
  // the point.
  if (integer.empty()) {
    integer = "0";
  }
  if (grouped) {
    std::string withCommas;
    // Builds the text from the right, with n counting the digits already placed. For "1234" the
    // digits 4, 3 and 2 go in alone, then n is 3 and "1," goes in front, giving "1,234".
    for (size_t i = integer.size(), n = 0; i > 0; --i, ++n) {
      withCommas.insert(0, n > 0 && n % 3 == 0 ? std::string{integer[i - 1], ','}
                                               : std::string(1, integer[i - 1]));
    }
    integer = withCommas;
  }
  std::string text = decimals > 0 ? integer + "." + x.digits.substr(x.point) : integer;
  // Tested on the rounded digits, so that -0.001 at 2 decimals prints as "0.00" without a minus.
  const bool zero = x.digits.find_first_not_of('0') == std::string::npos;
  return negative && !zero ? "-" + text : text;
}

std::string SlowFormat(double value, int32_t decimals, bool grouped) {
  return SlowFormat(ExactExpansion(value), std::signbit(value), decimals, grouped);
}

// The expansion is the slow part, so a caller that tries several decimals for one value computes
// it once and passes it in. The failure message prints the value in hexadecimal floating point,
// which identifies the double exactly.
testing::AssertionResult SameAsModel(double value, int32_t decimals, const Expansion& exact) {
  const std::string fixed = Narrow(FormatFixed(value, decimals));
  const std::string grouped = Narrow(FormatGrouped(value, decimals));
  const std::string slowFixed = SlowFormat(exact, std::signbit(value), decimals, false);
  const std::string slowGrouped = SlowFormat(exact, std::signbit(value), decimals, true);
  if (fixed == slowFixed && grouped == slowGrouped) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << std::hexfloat << value << " at " << decimals << " decimals: " << fixed << " / "
         << grouped << ", model gives " << slowFixed << " / " << slowGrouped;
}

testing::AssertionResult SameAsModel(double value, int32_t decimals) {
  return SameAsModel(value, decimals, ExactExpansion(value));
}

// Ties the model to literal rows from the tables above, so that agreement with it in the tests
// below means more than two implementations sharing a mistake.
TEST(FormatModelTest, SlowModelReproducesKnownRows) {
  EXPECT_EQ(SlowFormat(999.5, 0, true), "1,000");
  EXPECT_EQ(SlowFormat(0.125, 2, false), "0.13");
  EXPECT_EQ(SlowFormat(-0.001, 2, false), "0.00");
  EXPECT_EQ(SlowFormat(1234567.5, 1, true), "1,234,567.5");
  EXPECT_EQ(SlowFormat(123456789012345.0625, 3, false), "123456789012345.063");
}

// Every seventh value is negative. As 7 shares no factor with 10, the negative values run through
// all last digits.
TEST(FormatModelTest, AgreesOnAllThousandthsUpTo200) {
  for (int32_t k = 0; k <= 200000; ++k) {
    const double value = k % 7 == 0 ? -k / 1000.0 : k / 1000.0;
    const Expansion exact = ExactExpansion(value);
    for (int32_t decimals = 0; decimals <= 3; ++decimals) {
      ASSERT_TRUE(SameAsModel(value, decimals, exact));
    }
  }
}

// k + 0.5 is an exact half in binary, but most odd multiples of 0.05 and 0.0005 are held slightly
// above or below the half, so both sides of the decision occur. k = 19 in the last line gives 39 /
// 2000 = 0.0195, the case where the first rounding creates the half.
TEST(FormatModelTest, AgreesOnHalves) {
  for (int32_t k = 0; k <= 100000; ++k) {
    ASSERT_TRUE(SameAsModel(k + 0.5, 0));
    ASSERT_TRUE(SameAsModel((2 * k + 1) / 20.0, 1));
    ASSERT_TRUE(SameAsModel((2 * k + 1) / 2000.0, 3));
  }
}

// Drawing the logarithm evenly gives each power of ten from 1e-20 to 1e18 the same share; drawing
// the value itself would almost never give a small one.
TEST(FormatModelTest, AgreesOnRandomValues) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> logMagnitude(-20.0, 18.0);
  std::uniform_int_distribution<int32_t> decimalsOf(0, 18);
  std::uniform_real_distribution<double> measured(0.0, 100000.0);
  std::uniform_int_distribution<int32_t> shownDecimals(0, 8);
  for (int i = 0; i < 50000; ++i) {
    const double value = std::pow(10.0, logMagnitude(random));
    // pow may round up to 1e18 itself, where FormatFixed switches to the exponent form that the
    // model doesn't write.
    if (value < 1e18) {
      ASSERT_TRUE(SameAsModel(i % 2 == 0 ? value : -value, decimalsOf(random)));
    }
    // As the construction passes them: rounded first to the decimals shown.
    const int32_t decimals = shownDecimals(random);
    ASSERT_TRUE(SameAsModel(RoundDigits(measured(random), decimals, i % 3), decimals));
  }
}

// 18 significant digits identify every double: what is written reads back the same.
TEST(FormatModelTest, EighteenDecimalsReadBackTheSameValue) {
  std::mt19937_64 random(11);
  // The lower bound matters: at 0.01, 18 decimals still show 17 significant digits, enough to
  // identify a double. Smaller values would lose digits and not read back the same.
  std::uniform_real_distribution<double> logMagnitude(-2.0, 17.0);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::pow(10.0, logMagnitude(random));
    ASSERT_EQ(TextToFloat(FormatFixed(value, 18)), value) << Narrow(FormatFixed(value, 18));
  }
}

// ---- TrimZeros -------------------------------------------------------------------

TEST(TrimZerosTest, Cases) {
  // Zeros are trimmed only behind the first point and before an upper-case E, and the point goes
  // too if nothing is left after it. So "100" keeps its zeros, "12.0E5" becomes "12E5", and
  // "1E0.00" stays as it is because its point comes after the E.
  struct {
    const char16_t* in;
    const char16_t* out;
  } const cases[] = {
      {u"1.500", u"1.5"},
      {u"1.000", u"1"},
      {u"0.000", u"0"},
      {u"100", u"100"},
      {u"1,000.000", u"1,000"},
      {u"10.10", u"10.1"},
      {u"1.5E+003", u"1.5E+003"},
      {u"12.0E5", u"12E5"},
      {u".", u""},
      {u"", u""},
      {u"1.50E+003", u"1.5E+003"},  // only the mantissa is trimmed
      {u"1E0.00", u"1E0.00"},
      {u"100.", u"100"},
      {u"-0.500", u"-0.5"},
      {u"1.2.00", u"1.2."},  // only the first point counts
      {u"1.0.0", u"1.0."},
      {u"１．５０", u"１．５０"},  // full-width is not ours
      {u"2.50e3", u"2.50e3"},      // a lower-case e is no exponent: nothing after "0" trims
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.in));
    EXPECT_EQ(Narrow(TrimZeros(c.in)), Narrow(c.out));
  }
}

// ---- ToFullWidth -----------------------------------------------------------------

TEST(ToFullWidthTest, Cases) {
  // A half-width kana and the mark after it are tried as a pair first, so "ｶﾞｶ" goes from three
  // units to two. Without a combined form each unit is converted alone, and units with no
  // full-width form pass unchanged.
  struct {
    const char16_t* in;
    const char16_t* out;
  } const cases[] = {
      {u"1,234.5", u"１，２３４．５"},
      {u"ｶﾞ", u"ガ"},
      {u"ｶﾞｶ", u"ガカ"},
      {u"ｱﾞｶ", u"ア゛カ"},  // no voiced form of ｱ: converted one by one
      {u"ﾟ", u"°"},
      {u"ﾞｶ", u"゛カ"},  // a mark before a kana is no entry
      {u"ｶﾟ", u"カ°"},
      {u"ｳﾞ", u"ヴ"},
      {u"ﾎﾟﾊﾞ", u"ポバ"},
      {u"ﾞﾞ", u"゛゛"},
      {u"ｶ", u"カ"},  // the last unit has no partner to look at
      {u"a b", u"ａ　ｂ"},
      {u"\"'\\", u"\u201D\u2019\uFFE5"},
      {u"寸法", u"寸法"},
      {u"", u""},
      {u"\t\u007F\u00E9", u"\t\u007F\u00E9"},
      {u"\U0001F600x", u"\U0001F600ｘ"},
      {u"\xD800"
       u"1",
       u"\xD800"
       u"１"},  // a lone surrogate passes unchanged
      {u"ＡＢ", u"ＡＢ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.in));
    // Compared as UTF-16, because Narrow would turn a lone surrogate and a U+FFFD into the same
    // bytes.
    EXPECT_EQ(ToFullWidth(c.in), c.out);
  }
}

TEST(ToFullWidthTest, EveryAsciiCharacter) {
  for (char16_t c = u'!'; c <= u'~'; ++c) {
    // Apart from three characters, the full-width forms lie at a fixed distance: "A" is 0x41 -
    // 0x21 + 0xFF01 = 0xFF21. The space is checked after the loop because it maps to U+3000,
    // outside that row.
    const char16_t expected = c == u'"'    ? u'\u201D'
                              : c == u'\'' ? u'\u2019'
                              : c == u'\\' ? u'\uFFE5'
                                           : static_cast<char16_t>(c - u'!' + u'\uFF01');
    EXPECT_EQ(ToFullWidth(std::u16string(1, c)), std::u16string(1, expected))
        << "U+" << std::hex << static_cast<int>(c);
  }
  EXPECT_EQ(ToFullWidth(u" "), u"\u3000");
}

// The 63 characters run from U+FF61 to U+FF9F without gaps, which the loop confirms. Converting
// the whole string must keep its length, so the voiced mark after ﾝ must not join with it.
TEST(ToFullWidthTest, EveryHalfWidthKatakana) {
  const std::u16string half = u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
  const std::u16string full =
      u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘ"
      u"ホマミムメモヤユヨラリルレロワン゛°";
  ASSERT_EQ(half.size(), 63u);
  ASSERT_EQ(full.size(), 63u);
  EXPECT_EQ(ToFullWidth(half), full);
  for (size_t i = 0; i < half.size(); ++i) {
    EXPECT_EQ(half[i], u'\uFF61' + i);
    EXPECT_EQ(ToFullWidth(half.substr(i, 1)), full.substr(i, 1)) << i;
  }
}

// Each pair becomes a single unit, so unit k of the result belongs to units 2k and 2k + 1 of the
// input.
TEST(ToFullWidthTest, EveryVoicedPair) {
  const std::u16string pairs = u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";
  const std::u16string kana = u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
  ASSERT_EQ(pairs.size(), 2 * kana.size());
  EXPECT_EQ(ToFullWidth(pairs), kana);
  for (size_t k = 0; k < kana.size(); ++k) {
    EXPECT_EQ(ToFullWidth(pairs.substr(2 * k, 2)), kana.substr(k, 1)) << k;
    // Shifted by one unit the pairs are no entries.
    EXPECT_EQ(ToFullWidth(u"1" + pairs.substr(2 * k, 2)).size(), 2u) << k;
  }
}

// ---- TextWidthUnits --------------------------------------------------------------

TEST(TextWidthUnitsTest, Cases) {
  // A full-width character adds charWidth + spacing, the last one included, and a half-width one
  // adds half of that sum. "１，２３５mm" at 2.5 and 0.5 is 5 * 3 + 2 * 1.5 = 18. The inputs and sums
  // are exact in binary, so the widths can be compared with plain equality.
  struct {
    const char16_t* text;
    double charWidth;
    double spacing;
    double width;
  } const cases[] = {
      {u"1,234.5", 2.5, 0, 8.75},
      {u"１，２３４．５", 2.5, 0.5, 21},
      {u"\U0001F600", 3, 1, 4},  // a surrogate pair counts once
      {u"", 3, 1, 0},
      {u"1,235", 2.5, 0, 6.25},
      {u"１，２３５mm", 2.5, 0.5, 18},
      {u"ｱﾞ", 2, 1, 3},  // half-width katakana count half
      {u"~ ", 2, 1, 3},
      {u"\u00E9\u00B0\t\u007F", 2, 1, 12},  // all full width
      {u"\xD800"
       u"a",
       2, 1, 4.5},                 // a lone high surrogate counts by itself
      {u"\xDC00\xD800", 2, 1, 6},  // a low before a high is no pair
      {u"寸法", 2.5, 0.5, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    EXPECT_EQ(TextWidthUnits(c.text, c.charWidth, c.spacing), c.width);
  }
}

}  // namespace
}  // namespace vesk
