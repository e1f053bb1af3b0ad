#include "common/numbers.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace vesk {
namespace {

// ---------------------------------------------------------------- shared scanning

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexDigitValue(char16_t c) {
  if (IsDigit(c)) {
    return c - u'0';
  }
  if (c >= u'a' && c <= u'f') {
    return c - u'a' + 10;
  }
  if (c >= u'A' && c <= u'F') {
    return c - u'A' + 10;
  }
  return -1;
}

// Only U+0020 counts: a tab or an ideographic space in front of a number makes it
// invalid, as in the texts Jw_cad writes.
size_t SkipSpaces(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') {
    ++i;
  }
  return i;
}

struct Signed {
  bool negative = false;
  std::u16string_view rest;
};

// Spaces and an optional sign; a second sign is left in rest and fails there.
Signed SplitSign(std::u16string_view s) {
  s.remove_prefix(SkipSpaces(s));
  Signed out;
  if (!s.empty() && (s.front() == u'-' || s.front() == u'+')) {
    out.negative = s.front() == u'-';
    s.remove_prefix(1);
  }
  out.rest = s;
  return out;
}

// ---------------------------------------------------------------- integers

// 1 for "$", "x", "X"; 2 for "0x", "0X"; 0 when no hexadecimal prefix starts s.
size_t HexPrefixLength(std::u16string_view s) {
  if (s.empty()) {
    return 0;
  }
  if (s[0] == u'$' || s[0] == u'x' || s[0] == u'X') {
    return 1;
  }
  if (s.size() >= 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
    return 2;
  }
  return 0;
}

// The 32 bits of one or more hexadecimal digits; leading zeros are free, a ninth
// significant digit fails.
std::optional<uint32_t> ReadHexBits(std::u16string_view digits) {
  if (digits.empty()) {
    return std::nullopt;
  }
  uint32_t bits = 0;
  for (const char16_t c : digits) {
    const int d = HexDigitValue(c);
    if (d < 0 || bits > 0x0FFFFFFFu) {
      return std::nullopt;
    }
    bits = (bits << 4) | static_cast<uint32_t>(d);
  }
  return bits;
}

// The magnitude of one or more decimal digits, failing above limit.
std::optional<uint32_t> ReadDecimal(std::u16string_view digits, uint32_t limit) {
  if (digits.empty()) {
    return std::nullopt;
  }
  uint64_t value = 0;
  for (const char16_t c : digits) {
    if (!IsDigit(c)) {
      return std::nullopt;
    }
    value = value * 10 + static_cast<uint64_t>(c - u'0');
    if (value > limit) {
      return std::nullopt;
    }
  }
  return static_cast<uint32_t>(value);
}

// ---------------------------------------------------------------- reals

// The unsigned part of a valid real text, with what the conversion needs beside it.
struct RealText {
  bool negative = false;
  bool has_digits = false;     // "." and ".e5" have none and are zero
  std::u16string_view number;  // mantissa and exponent, all ASCII
  int64_t magnitude = 0;       // e of 0.d1d2... x 10^e for the leading non-zero digit
};

constexpr int64_t kExponentCap = 1000000;  // far past any double; keeps the sum exact

struct Mantissa {
  size_t length = 0;
  bool has_digits = false;
  int64_t magnitude = 0;
};

Mantissa ScanMantissa(std::u16string_view s) {
  Mantissa m;
  size_t i = 0;
  int64_t whole_significant = 0;
  while (i < s.size() && IsDigit(s[i])) {
    if (whole_significant > 0 || s[i] != u'0') {
      ++whole_significant;
    }
    ++i;
  }
  m.has_digits = i > 0;
  int64_t fraction_zeros = 0;
  bool fraction_nonzero = false;
  if (i < s.size() && s[i] == u'.') {
    ++i;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      m.has_digits = true;
      fraction_nonzero = fraction_nonzero || s[i] != u'0';
      if (!fraction_nonzero) {
        ++fraction_zeros;
      }
    }
  }
  m.length = i;
  m.magnitude = whole_significant > 0 ? whole_significant : -fraction_zeros;
  return m;
}

// Length of "e", sign and digits at the start of s (0 when absent, nullopt when
// malformed); the value, capped, goes to exponent.
std::optional<size_t> ScanExponent(std::u16string_view s, int64_t& exponent) {
  exponent = 0;
  if (s.empty() || (s[0] != u'e' && s[0] != u'E')) {
    return 0;
  }
  size_t i = 1;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
    negative = s[i++] == u'-';
  }
  const size_t first_digit = i;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    if (exponent < kExponentCap) {
      exponent = exponent * 10 + (s[i] - u'0');
    }
  }
  if (i == first_digit) {
    return std::nullopt;
  }
  if (negative) {
    exponent = -exponent;
  }
  return i;
}

std::optional<RealText> ScanReal(std::u16string_view s) {
  const Signed sign = SplitSign(s);
  const std::u16string_view rest = sign.rest;
  const Mantissa m = ScanMantissa(rest);
  if (m.length == 0) {
    return std::nullopt;
  }
  int64_t exponent = 0;
  const auto exponent_length = ScanExponent(rest.substr(m.length), exponent);
  if (!exponent_length || m.length + *exponent_length != rest.size()) {
    return std::nullopt;
  }
  return RealText{sign.negative, m.has_digits, rest, m.magnitude + exponent};
}

// A finite double written by FloatToText reads back: the largest double is written
// as 1.79769313486232E308, which lies just past it. Such texts read as the largest
// double instead of overflowing.
bool WithinWrittenMaximum(std::string_view ascii, int64_t magnitude) {
  constexpr std::string_view kWrittenMax = "179769313486232";
  if (magnitude != 309) {
    return false;
  }
  size_t k = 0;
  for (const char c : ascii) {
    if (c == 'e' || c == 'E') {
      break;
    }
    if (c == '.' || (k == 0 && c == '0')) {
      continue;
    }
    const char bound = k < kWrittenMax.size() ? kWrittenMax[k] : '0';
    if (c != bound) {
      return c < bound;
    }
    ++k;
  }
  return true;
}

// from_chars is locale-independent and correctly rounded; it wants narrow text.
std::optional<double> ConvertAscii(std::u16string_view number, int64_t magnitude) {
  constexpr size_t kStackChars = 128;  // longer texts are rare enough for the heap
  char stack[kStackChars];
  std::string heap;
  char* chars = stack;
  if (number.size() > kStackChars) {
    heap.resize(number.size());
    chars = heap.data();
  }
  for (size_t i = 0; i < number.size(); ++i) {
    chars[i] = static_cast<char>(number[i]);
  }
  const std::string_view ascii(chars, number.size());

  double value = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error == std::errc() && end == ascii.data() + ascii.size()) {
    return value;
  }
  if (error != std::errc::result_out_of_range) {
    return std::nullopt;
  }
  if (magnitude <= 0) {
    return 0.0;  // underflow: correctly rounded to zero
  }
  if (WithinWrittenMaximum(ascii, magnitude)) {
    return std::numeric_limits<double>::max();
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- rendering

constexpr int kSignificant = 15;

// The digits d1..dn of a positive value and e with value = 0.d1d2...dn x 10^e.
struct Decimal {
  char digit[kSignificant];
  int count;
  int exponent;
};

int ParseExponent(const char* first, const char* last) {
  if (first != last && *first == '+') {
    ++first;
  }
  int exponent = 0;
  std::from_chars(first, last, exponent);
  return exponent;
}

// The 16th significant digit of the exact binary value. A double's exact decimal
// expansion has at most 767 significant digits, so 800 leave nothing to round.
char ExactSixteenthDigit(double value) {
  char buffer[840];
  std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 800);
  return buffer[16];
}

// Adds one unit in the 15th place; a carry out of the first digit gives "1" and
// raises the exponent.
void CarryUp(Decimal& d) {
  int i = kSignificant - 1;
  while (i >= 0 && d.digit[i] == '9') {
    d.digit[i--] = '0';
  }
  if (i >= 0) {
    ++d.digit[i];
    return;
  }
  d.digit[0] = '1';
  ++d.exponent;
}

// Rounds to 15 significant digits, a 16th digit of 5 or more rounding up. printf
// rounds halves to even, which writes 1000000000000005 as 1E15; we must write
// 1.00000000000001E15. to_chars with 17 digits is exact enough except when digits
// 16 and 17 read "50": then the exact value may lie on either side of the half.
Decimal RoundToSignificant(double value) {
  char buffer[32];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
  // buffer: d1 '.' d2 ... d17 'e' sign exponent
  Decimal d{};
  d.digit[0] = buffer[0];
  for (int i = 1; i < kSignificant; ++i) {
    d.digit[i] = buffer[i + 1];
  }
  d.exponent = ParseExponent(buffer + 19, written.ptr) + 1;
  const char sixteenth =
      buffer[16] == '5' && buffer[17] == '0' ? ExactSixteenthDigit(value) : buffer[16];
  if (sixteenth >= '5') {
    CarryUp(d);
  }
  d.count = kSignificant;
  while (d.count > 1 && d.digit[d.count - 1] == '0') {
    --d.count;
  }
  return d;
}

// Writes the rounded digits in fixed form ("0.00123", "1200", "123.45") for
// -3 <= e <= 15, else in exponent form ("1.5E-7"). Returns the length.
size_t LayoutDecimal(const Decimal& d, bool negative, char* out) {
  char* p = out;
  if (negative) {
    *p++ = '-';
  }
  const int n = d.count;
  const int e = d.exponent;
  if (e >= -3 && e <= 0) {
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < -e; ++i) {
      *p++ = '0';
    }
    for (int i = 0; i < n; ++i) {
      *p++ = d.digit[i];
    }
  } else if (e > 0 && e <= kSignificant) {
    for (int i = 0; i < e; ++i) {
      *p++ = i < n ? d.digit[i] : '0';
    }
    if (n > e) {
      *p++ = '.';
    }
    for (int i = e; i < n; ++i) {
      *p++ = d.digit[i];
    }
  } else {
    *p++ = d.digit[0];
    if (n > 1) {
      *p++ = '.';
    }
    for (int i = 1; i < n; ++i) {
      *p++ = d.digit[i];
    }
    *p++ = 'E';
    p = std::to_chars(p, p + 8, e - 1).ptr;
  }
  return static_cast<size_t>(p - out);
}

void AppendAscii(std::u16string& out, std::string_view ascii) {
  // append(first, last) would build a temporary string; this stays in place.
  const size_t old_size = out.size();
  out.resize(old_size + ascii.size());
  for (size_t i = 0; i < ascii.size(); ++i) {
    out[old_size + i] = static_cast<char16_t>(ascii[i]);
  }
}

}  // namespace

int32_t TextToInt(std::u16string_view s) {
  const Signed sign = SplitSign(s);
  const size_t prefix = HexPrefixLength(sign.rest);
  const std::optional<uint32_t> bits =
      prefix > 0 ? ReadHexBits(sign.rest.substr(prefix))
                 : ReadDecimal(sign.rest, sign.negative ? 2147483648u : 2147483647u);
  if (!bits) {
    return 0;
  }
  // Hexadecimal bits are two's complement ("$FFFFFFFF" is -1) and "-" negates them;
  // the wrap-around is meant.
  return static_cast<int32_t>(sign.negative ? 0u - *bits : *bits);
}

std::u16string IntToText(int32_t value) {
  char buffer[16];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::u16string out;
  AppendAscii(out, std::string_view(buffer, static_cast<size_t>(written.ptr - buffer)));
  return out;
}

double TextToFloat(std::u16string_view s) {
  const std::optional<RealText> text = ScanReal(s);
  if (!text) {
    return 0;
  }
  double value = 0;
  if (text->has_digits) {
    const std::optional<double> converted = ConvertAscii(text->number, text->magnitude);
    if (!converted) {
      return 0;  // beyond the range of a double
    }
    value = *converted;
  }
  return text->negative ? -value : value;
}

void AppendFloatText(std::u16string& out, double value) {
  if (value == 0) {
    out += u'0';  // also -0
  } else if (std::isnan(value)) {
    AppendAscii(out, "NAN");
  } else if (std::isinf(value)) {
    AppendAscii(out, value < 0 ? "-INF" : "INF");
  } else {
    char buffer[32];
    const size_t length = LayoutDecimal(RoundToSignificant(std::fabs(value)), value < 0, buffer);
    AppendAscii(out, std::string_view(buffer, length));
  }
}

std::u16string FloatToText(double value) {
  std::u16string out;
  AppendFloatText(out, value);
  return out;
}

}  // namespace vesk
