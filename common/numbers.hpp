// Number <-> text conversions. Every number the tool reads goes through TextToInt or
// TextToFloat; every number it writes through IntToText or FloatToText. "." is the
// decimal point whatever the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// Decimal or hexadecimal ("$1F", "0x1F", "X1f") 32-bit integer; 0 for any text the
// grammar rejects (leading spaces allowed, nothing after the digits).
int32_t TextToInt(std::u16string_view s);
// The same of bytes, each taken as the code unit of its value: the exchange reader's
// ASCII lines are read so without widening them.
int32_t TextToInt(std::string_view s);

// Plain decimal: "-42", "0".
std::u16string IntToText(int32_t value);

// Decimal real, correctly rounded; 0 for any text the grammar rejects and for
// values beyond the range of a double.
double TextToFloat(std::u16string_view s);
// The same of bytes, each taken as the code unit of its value.
double TextToFloat(std::string_view s);

// General format, at most 15 significant digits taken from the exact binary value
// (a 16th digit of 5 or more rounds up): 1.5 gives "1.5", 1e15 gives "1E15",
// 0.00000015 gives "1.5E-7", 1/3 gives "0.333333333333333".
std::u16string FloatToText(double value);

// Appends FloatToText(value) to out without a temporary (hot path of the writers).
void AppendFloatText(std::u16string& out, double value);
// The same characters, which are all ASCII, as bytes: for lines kept as bytes.
void AppendFloatText(std::string& out, double value);

// The room WriteFloatText needs: the longest text ("-1.23456789012345E-308") is 22
// characters, and the digits are stored in whole words that may reach beyond it.
inline constexpr size_t kFloatTextRoom = 32;
// Writes FloatToText(value)'s characters as bytes at out, which must have room for
// kFloatTextRoom bytes; returns the end of the text. What lies after it is scratch.
char* WriteFloatText(char* out, double value);

namespace detail {
// The same text with its digits taken from std::to_chars for every value, as the
// values beyond the integer rounding's range always are: slower, and independent of
// the fast path, which the tests and the fuzz target hold against it.
std::u16string FloatToTextByToChars(double value);
}  // namespace detail

}  // namespace vesk
