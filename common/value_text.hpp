// The text of a dimension value: the number in fixed point, trimmed, made full
// width, and its length on paper.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// Writes value with exactly decimals digits after the point (0 to 18; others are
// clamped), "." as the point whatever the locale: 1234.5, 3 gives «1234.500»,
// 999.5, 0 gives «1000». The exact binary value is first cut to 18 significant
// digits, then to decimals digits; both steps round halves away from zero (printf
// rounds halves to even; the value text must not). A result of only zeros has no
// "-". Magnitudes of 1e18 and more are written as a mantissa of up to 18 digits and
// an exponent, «1.5E20»; infinities as «INF» or «-INF», NaN as «NAN».
std::u16string FormatFixed(double value, int32_t decimals);

// FormatFixed with a "," between every three digits left of the point:
// 1234567.5, 1 gives «1,234,567.5»; 1234567, 0 gives «1,234,567». The exponent form
// is not grouped.
std::u16string FormatGrouped(double value, int32_t decimals);

// Drops the zeros after the decimal point and a point left bare; whatever follows
// the first "E" passes untouched: «1.500» gives «1.5», «1,000.000» gives «1,000»,
// «100» stays «100», «12.0E5» gives «12E5».
std::u16string TrimZeros(std::u16string_view text);

// Replaces half-width ASCII and katakana by their full-width forms, a katakana
// with its voiced mark as one character: «1,234.5» gives «１，２３４．５», «ｶﾞ» gives
// «ガ», «a b» gives «ａ　ｂ». Everything else passes unchanged.
std::u16string ToFullWidth(std::u16string_view text);

// Length of text when every character is charWidth wide and followed by spacing;
// half-width characters (U+0020..U+007E, U+FF61..U+FF9F) count half of both, a
// surrogate pair counts as one character: («1,234.5», 2.5, 0) gives 8.75.
double TextWidthUnits(std::u16string_view text, double charWidth, double spacing);

namespace detail {

// A non-negative decimal number as digits and the place of the point: the first
// `point` digits are the integer part (missing ones are zeros), the rest the
// fraction. {"12345", 3} is 123.45, {"05", 0} is 0.05, {"12", 4} is 1200.
struct DecimalDigits {
  std::string digits;
  int32_t point = 0;
};

// The exact decimal expansion of a finite value >= 0, cut (not rounded) after
// `significant` significant digits; an integer part is written without leading
// zeros, a fraction with its leading zeros. 0.375L, 19 gives {"375", 0}.
DecimalDigits ExactDigits(long double magnitude, int32_t significant);

// Adds one unit in the last place, carrying leftwards; a carry out of the first
// digit adds a digit and moves the point: {"0999", 0} gives {"1000", 0},
// {"999", 2} gives {"1000", 3}, {"", 0} gives {"1", 1}.
void CarryOne(DecimalDigits& number);

// Keeps the first `keep` digits, rounding half away from zero on the digit after
// them: {"1234", 2}, keep 3 gives {"123", 2}; {"9995", 3}, keep 3 gives {"1000", 4}.
void RoundHalfAway(DecimalDigits& number, size_t keep);

}  // namespace detail
}  // namespace vesk
