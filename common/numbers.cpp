#include "common/numbers.hpp"

#include <emmintrin.h>  // SSE2, which every x86-64 processor has

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

namespace vesk {
namespace {

// ---------------------------------------------------------------- shared scanning

// The parsers read code units (char16_t) and bytes (char) by one grammar: every
// character it accepts is ASCII, and a byte from 0x80 up, like a code unit from
// U+0080 up, equals none of them, so the byte parsers give for any bytes what the
// code-unit parsers give for those byte values as code units.
template <typename Char>
using View = std::basic_string_view<Char>;

template <typename Char>
bool IsDigit(Char c) {
  return c >= '0' && c <= '9';
}

template <typename Char>
int HexDigitValue(Char c) {
  if (IsDigit(c)) {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Only U+0020 counts: a tab or an ideographic space in front of a number makes it
// invalid, as in the texts Jw_cad writes.
template <typename Char>
size_t SkipSpaces(View<Char> s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') {
    ++i;
  }
  return i;
}

template <typename Char>
struct Signed {
  bool negative = false;
  View<Char> rest;
};

// Spaces and an optional sign; a second sign is left in rest and fails there.
template <typename Char>
Signed<Char> SplitSign(View<Char> s) {
  s.remove_prefix(SkipSpaces(s));
  Signed<Char> out;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    out.negative = s.front() == '-';
    s.remove_prefix(1);
  }
  out.rest = s;
  return out;
}

// ---------------------------------------------------------------- integers

// 1 for "$", "x", "X"; 2 for "0x", "0X"; 0 when no hexadecimal prefix starts s.
template <typename Char>
size_t HexPrefixLength(View<Char> s) {
  if (s.empty()) {
    return 0;
  }
  if (s[0] == '$' || s[0] == 'x' || s[0] == 'X') {
    return 1;
  }
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    return 2;
  }
  return 0;
}

// The 32 bits of one or more hexadecimal digits; leading zeros are free, a ninth
// significant digit fails.
template <typename Char>
std::optional<uint32_t> ReadHexBits(View<Char> digits) {
  if (digits.empty()) {
    return std::nullopt;
  }
  uint32_t bits = 0;
  for (const Char c : digits) {
    const int d = HexDigitValue(c);
    if (d < 0 || bits > 0x0FFFFFFFu) {
      return std::nullopt;
    }
    bits = (bits << 4) | static_cast<uint32_t>(d);
  }
  return bits;
}

// The magnitude of one or more decimal digits, failing above limit.
template <typename Char>
std::optional<uint32_t> ReadDecimal(View<Char> digits, uint32_t limit) {
  if (digits.empty()) {
    return std::nullopt;
  }
  uint64_t value = 0;
  for (const Char c : digits) {
    if (!IsDigit(c)) {
      return std::nullopt;
    }
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > limit) {
      return std::nullopt;
    }
  }
  return static_cast<uint32_t>(value);
}

template <typename Char>
int32_t ReadInt(View<Char> s) {
  const Signed<Char> sign = SplitSign(s);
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

// ---------------------------------------------------------------- reals

// The unsigned part of a valid real text, with what the conversion needs beside it.
template <typename Char>
struct RealText {
  bool negative = false;
  bool has_digits = false;  // "." and ".e5" have none and are zero
  View<Char> number;        // mantissa and exponent, all ASCII
  int64_t magnitude = 0;    // e of 0.d1d2... x 10^e for the leading non-zero digit
};

constexpr int64_t kExponentCap = 1000000;  // far past any double; keeps the sum exact

struct Mantissa {
  size_t length = 0;
  bool has_digits = false;
  int64_t magnitude = 0;
};

template <typename Char>
Mantissa ScanMantissa(View<Char> s) {
  Mantissa m;
  size_t i = 0;
  int64_t whole_significant = 0;
  while (i < s.size() && IsDigit(s[i])) {
    if (whole_significant > 0 || s[i] != '0') {
      ++whole_significant;
    }
    ++i;
  }
  m.has_digits = i > 0;
  int64_t fraction_zeros = 0;
  bool fraction_nonzero = false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      m.has_digits = true;
      fraction_nonzero = fraction_nonzero || s[i] != '0';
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
template <typename Char>
std::optional<size_t> ScanExponent(View<Char> s, int64_t& exponent) {
  exponent = 0;
  if (s.empty() || (s[0] != 'e' && s[0] != 'E')) {
    return 0;
  }
  size_t i = 1;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negative = s[i++] == '-';
  }
  const size_t first_digit = i;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    if (exponent < kExponentCap) {
      exponent = exponent * 10 + (s[i] - '0');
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

template <typename Char>
std::optional<RealText<Char>> ScanReal(View<Char> s) {
  const Signed<Char> sign = SplitSign(s);
  const View<Char> rest = sign.rest;
  const Mantissa m = ScanMantissa(rest);
  if (m.length == 0) {
    return std::nullopt;
  }
  int64_t exponent = 0;
  const auto exponent_length = ScanExponent(rest.substr(m.length), exponent);
  if (!exponent_length || m.length + *exponent_length != rest.size()) {
    return std::nullopt;
  }
  return RealText<Char>{sign.negative, m.has_digits, rest, m.magnitude + exponent};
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

// from_chars of ASCII text: locale-independent and correctly rounded. Underflow gives
// 0, the written maximum the largest double, overflow nullopt.
std::optional<double> FromChars(std::string_view ascii, int64_t magnitude) {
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

// Bytes go to from_chars as they are.
std::optional<double> ConvertAscii(std::string_view number, int64_t magnitude) {
  return FromChars(number, magnitude);
}

// from_chars wants narrow text: code units, all ASCII here, are narrowed first.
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
  return FromChars(std::string_view(chars, number.size()), magnitude);
}

// The full path: the grammar checked character by character, then from_chars.
template <typename Char>
double ReadFullReal(View<Char> s) {
  const std::optional<RealText<Char>> text = ScanReal(s);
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

// ---------------------------------------------------------------- fast exact reading

// The double arithmetic below must round each operation once, in double precision.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must not run in extended precision");

// 10^0 to 10^22: the powers of ten a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
constexpr uint64_t kMaxExactInteger = uint64_t{1} << 53;

// M x 10^k as a correctly rounded double into value, when M < 2^53 and |k| <= 22:
// then M and 10^|k| are doubles, and one multiplication or division rounds the exact
// product once, exactly as from_chars would. False otherwise.
bool ExactProduct(uint64_t m, int64_t k, double& value) {
  if (m == 0) {
    value = 0.0;
    return true;
  }
  if (m > kMaxExactInteger || k < -kMaxExactPower || k > kMaxExactPower) {
    return false;
  }
  const double mantissa = static_cast<double>(m);
  value = k >= 0 ? mantissa * kExactPowers[k] : mantissa / kExactPowers[-k];
  return true;
}

// Bytes are read eight at a time: a word's leading digits are found and summed at
// once (the numbers of a drawing have 10 to 17 digits), without a branch per digit.
static_assert(std::endian::native == std::endian::little, "byte k of a word is bits 8k to 8k+7");

constexpr uint64_t kEveryByte = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;
constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// How many of the eight bytes of w, the first in the low byte, are decimal digits
// before the first that is not. A byte below '0' sets its high bit in the difference,
// one above '9' (0x80 and up included) in the sum or the difference; a carry or
// borrow leaves only a byte that is no digit, so it changes no byte before it.
int LeadingDigits(uint64_t w) {
  const uint64_t not_digit = ((w + kEveryByte * (0x80 - ':')) | (w - kEveryByte * '0')) & kHighBits;
  return not_digit == 0 ? 8 : std::countr_zero(not_digit) / 8;
}

// The number the first n (1 to 8) bytes of w spell, all digits: shifted to the top of
// the word, they are the last of eight digits after zeros, which are summed in pairs,
// then fours, then the whole.
uint64_t LeadingNumber(uint64_t w, int n) {
  uint64_t d = (w - kEveryByte * '0') << (8 * (8 - n));
  d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FF;
  d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFF;
  return (d & 0xFFFF) * 10000 + (d >> 32);
}

// Adds the leading digits of w, n of them, to m.
void AddDigits(uint64_t w, int n, uint64_t& m) {
  if (n > 0) {
    m = m * kPowersOfTen[n] + LeadingNumber(w, n);
  }
}

// Accumulates the decimal digits from p on into m; returns where they end. begin is
// where the text starts: fewer than eight bytes at its end are read as the last eight
// of the text, shifted, where it has eight. m wraps past 19 digits, which the short
// form refuses anyway.
template <typename Char>
[[gnu::always_inline]] inline const Char* ReadDigits(const Char* begin, const Char* p,
                                                     const Char* end, uint64_t& m) {
  if constexpr (sizeof(Char) == 1) {
    uint64_t w = 0;
    while (end - p >= 8) {
      std::memcpy(&w, p, sizeof w);
      const int n = LeadingDigits(w);
      AddDigits(w, n, m);
      p += n;
      if (n < 8) {
        return p;
      }
    }
    if (p != end && end - begin >= 8) {
      std::memcpy(&w, end - 8, sizeof w);
      w >>= 8 * (8 - (end - p));  // the bytes before p out; zeros, no digits, after end
      const int n = LeadingDigits(w);
      AddDigits(w, n, m);
      return p + n;
    }
  }
  for (; p != end && IsDigit(*p); ++p) {
    m = m * 10 + static_cast<uint64_t>(*p - '0');
  }
  return p;
}

// A short exponent after "e" or "E": a sign and one to four digits, up to end.
template <typename Char>
bool ReadShortExponent(const Char* p, const Char* end, int64_t& exponent) {
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) {
    negative = *p++ == '-';
  }
  uint64_t digits = 0;
  if (p == end || end - p > 4 || ReadDigits(p, p, end, digits) != end) {
    return false;
  }
  exponent = negative ? -static_cast<int64_t>(digits) : static_cast<int64_t>(digits);
  return true;
}

// from_chars of a text in the short form (below), at most 26 characters, into value:
// for 16 to 19 digits, which pass 2^53, and exponents beyond 22. False where it does
// not read the text as a double (out of range: the full path knows the rules).
bool ShortFromChars(std::string_view number, double& value) {
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  return error == std::errc() && end == number.data() + number.size();
}

bool ShortFromChars(std::u16string_view number, double& value) {
  char chars[32];
  for (size_t i = 0; i < number.size(); ++i) {
    chars[i] = static_cast<char>(number[i]);
  }
  return ShortFromChars(std::string_view(chars, number.size()), value);
}

// Reads, in one pass, the numbers Jw_cad and this tool write, the short form: a sign,
// at most 19 digits with or without a point, and a short exponent, nothing else
// ("-12345.6789012345", "1.5E-7"). Everything it does not take (leading spaces,
// longer digit strings, texts the grammar rejects, values out of range) goes to the
// full path, which decides. The parts stay in registers: a struct handed back here
// was written a byte at a time and read back whole, which stalled every number.
template <typename Char>
double ReadFloat(View<Char> s) {
  constexpr ptrdiff_t kMaxDigits = 19;  // 10^19 < 2^64: the digits cannot overflow M
  const Char* const begin = s.data();
  const Char* const end = begin + s.size();
  // Half of a drawing's numbers are negative, in no order a branch could learn: the
  // sign is taken and given back without one.
  const Char first = s.empty() ? Char{} : s[0];
  const bool negative = first == '-';
  const Char* p = begin + static_cast<int>(negative | (first == '+'));
  const Char* const number = p;
  uint64_t m = 0;
  p = ReadDigits(begin, p, end, m);
  ptrdiff_t digits = p - number;
  int64_t k = 0;
  if (p != end && *p == '.') {
    const Char* const fraction = ++p;
    p = ReadDigits(begin, p, end, m);
    k = fraction - p;
    digits += p - fraction;
  }
  if (digits == 0 || digits > kMaxDigits) {
    return ReadFullReal(s);
  }
  if (p != end) {
    int64_t exponent = 0;
    if ((*p != 'e' && *p != 'E') || !ReadShortExponent(p + 1, end, exponent)) {
      return ReadFullReal(s);
    }
    k += exponent;
  }
  double value = 0;
  if (!ExactProduct(m, k, value) &&
      !ShortFromChars(View<Char>(number, static_cast<size_t>(end - number)), value)) {
    return ReadFullReal(s);
  }
  // value is not negative: the sign bit alone makes it the negative number.
  return std::bit_cast<double>(std::bit_cast<uint64_t>(value) | uint64_t{negative} << 63);
}

// ---------------------------------------------------------------- rendering

constexpr int kSignificant = 15;

// The digits d1..dn of a positive value and e with value = 0.d1d2...dn x 10^e. All 15
// digits are kept, the zeros after dn included, so that the layout can copy ranges.
struct Decimal {
  char16_t digit[kSignificant];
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
  while (i >= 0 && d.digit[i] == u'9') {
    d.digit[i--] = u'0';
  }
  if (i >= 0) {
    ++d.digit[i];
    return;
  }
  d.digit[0] = u'1';
  ++d.exponent;
}

// ---- Exact integer rounding for the everyday range.
//
// Coordinates, sizes and angles lie far inside 10^-8 .. 10^15, where the 15 digits
// come from integer arithmetic alone: a double there is x = m / 2^s with an integer
// 2^52 <= m < 2^53, and with 10^(e-1) <= x < 10^e and p = 15 - e the digits are
// floor(y + 1/2) of y = x x 10^p = m x 10^p / 2^s, 10^14 <= y < 10^15. A fraction of
// exactly one half rounds up, as the 16th digit 5 must. No floating-point step is
// involved, so nothing depends on how a platform rounds, and no case needs the slow
// path. The rest of the range goes to RoundToSignificantSlow (to_chars), which is
// several times slower.
//
// One binade (one biased exponent, one s) holds at most one power of ten, so e takes
// at most two values in it, split at an integer threshold of m. For each, the factor
// K = 10^p x 2^(65 - s) = 5^p x 2^(p + 65 - s) is an integer below 2^64 (the table
// below is checked so when it is built), and 2y = m x K / 2^64: floor(2y) is the high
// half of one 64 x 64-bit product, exactly: no search for e by a floating-point
// estimate, no loop, no 128-bit shift by s.

__extension__ typedef unsigned __int128 Uint128;  // GCC and Clang on every target we build

constexpr uint64_t kLowest15 = 100000000000000;   // 10^14
constexpr uint64_t kBeyond15 = 1000000000000000;  // 10^15
constexpr uint64_t kHiddenBit = uint64_t{1} << 52;

// The binades of 1e-8 .. 1e15: 2^-27 <= x < 2^-26 holds 1e-8, 2^49 <= x < 2^50 the
// values just below 1e15.
constexpr int kLowestBinade = 1023 - 27;
constexpr int kHighestBinade = 1023 + 49;

struct Binade {
  uint64_t threshold;  // the least m at or above the binade's power of ten; 2^53 if none
  uint64_t scale[2];   // K below the threshold and at or above it
  int e;               // the decimal exponent below the threshold
};

constexpr Uint128 Power(uint64_t base, int k) {
  Uint128 p = 1;
  for (int i = 0; i < k; ++i) {
    p *= base;
  }
  return p;
}

// m / 2^s < 10^e, in integers; only asked while 10^e x 2^s is near m, so nothing
// overflows.
constexpr bool Below(uint64_t m, int s, int e) {
  return e >= 0 ? Uint128{m} < (Power(10, e) << s) : Uint128{m} * Power(10, -e) < (Uint128{1} << s);
}

// The e with 10^(e-1) <= m / 2^s < 10^e.
constexpr int DecimalExponent(uint64_t m, int s) {
  int e = -10;
  while (!Below(m, s, e)) {
    ++e;
  }
  return e;
}

// K for the decimal exponent e in the binade of s; 0 where it would not be exact.
constexpr uint64_t Scale(int e, int s) {
  const int p = kSignificant - e;
  const int twos = p + 65 - s;
  if (p < 0 || twos < 0) {
    return 0;
  }
  const Uint128 k = Power(5, p) << twos;
  return k >> 64 != 0 ? 0 : static_cast<uint64_t>(k);
}

constexpr auto kBinades = [] {
  std::array<Binade, kHighestBinade - kLowestBinade + 1> table{};
  for (int b = kLowestBinade; b <= kHighestBinade; ++b) {
    const int s = 1075 - b;
    const int low = DecimalExponent(kHiddenBit, s);
    const int high = DecimalExponent(2 * kHiddenBit - 1, s);
    Binade& t = table[static_cast<size_t>(b - kLowestBinade)];
    t.e = low;
    t.threshold = 2 * kHiddenBit;
    if (high != low) {
      t.threshold = kHiddenBit;  // the least m with m / 2^s >= 10^low, by bisection
      uint64_t above = 2 * kHiddenBit - 1;
      while (t.threshold < above) {
        const uint64_t mid = t.threshold + (above - t.threshold) / 2;
        if (Below(mid, s, low)) {
          t.threshold = mid + 1;
        } else {
          above = mid;
        }
      }
    }
    t.scale[0] = Scale(low, s);
    t.scale[1] = Scale(high, s);
  }
  return table;
}();

// Where e lies in the range, 1e-8 <= x < 1e15 (-7 <= e <= 15), its factor is exact.
constexpr bool TableIsExact() {
  for (const Binade& t : kBinades) {
    for (int upper = 0; upper < 2; ++upper) {
      const int e = t.e + upper;
      if (e >= -7 && e <= kSignificant && t.scale[upper] == 0) {
        return false;
      }
    }
  }
  return true;
}
static_assert(TableIsExact(), "every factor of the everyday range is an exact 64-bit integer");

// The 15-digit rounding of a positive x in [1e-8, 1e15): the digits as an integer in
// [10^14, 10^15) and e with x ~ 0.digits x 10^e. False outside that range.
[[gnu::always_inline]] inline bool RoundFifteenDigits(double x, uint64_t& digits, int& e) {
  if (!(x >= 1e-8 && x < 1e15)) {  // 1e-8 as a double lies just above 10^-8
    return false;
  }
  const auto bits = std::bit_cast<uint64_t>(x);
  const int biased = static_cast<int>(bits >> 52);  // x is normal here, and positive
  const uint64_t m = (bits & (kHiddenBit - 1)) | kHiddenBit;
  const Binade& t = kBinades[static_cast<size_t>(biased - kLowestBinade)];
  const bool upper = m >= t.threshold;
  e = t.e + static_cast<int>(upper);
  // Both factors are loaded and one picked, so that no load waits for the comparison.
  const uint64_t low = t.scale[0];
  const uint64_t high = t.scale[1];
  const uint64_t scale = low ^ ((low ^ high) & (uint64_t{0} - static_cast<uint64_t>(upper)));
  const auto twice = static_cast<uint64_t>((Uint128{m} * scale) >> 64);
  digits = (twice + 1) >> 1;  // floor(y + 1/2)
  if (digits == kBeyond15) {  // 999999999999999.5 and the like carry into a new digit
    digits = kLowest15;
    ++e;
  }
  return true;
}

// The digits of v < 10^8 as eight 16-bit lanes, the first digit in the lowest lane:
// v / 10^4 and v % 10^4 by one multiplication each, then each half divided by 10^3,
// 10^2, 10 and 1 at once in four lanes (a multiplication by a reciprocal and a shift,
// exact for these ranges), and the tens taken off: no division, no digit at a time.
[[gnu::always_inline]] inline __m128i EightDigitLanes(uint32_t v) {
  constexpr int kDiv10000 = static_cast<int>(0xD1B71759);  // 2^45 / 10^4, rounded up
  constexpr short kOne = static_cast<short>(0x8000);       // 2^15 as an unsigned lane
  const __m128i whole = _mm_cvtsi32_si128(static_cast<int>(v));
  const __m128i high = _mm_srli_epi64(_mm_mul_epu32(whole, _mm_set1_epi32(kDiv10000)), 45);
  const __m128i low = _mm_sub_epi32(whole, _mm_mul_epu32(high, _mm_set1_epi32(10000)));
  // Each half times 4, in four lanes: [high x4, low x4].
  const __m128i halves = _mm_slli_epi64(_mm_unpacklo_epi16(high, low), 2);
  const __m128i pairs = _mm_unpacklo_epi16(halves, halves);
  const __m128i spread = _mm_unpacklo_epi32(pairs, pairs);
  // [a, ab, abc, abcd] for each half: divided by 10^3, 10^2, 10, 1.
  const __m128i scaled =
      _mm_mulhi_epu16(spread, _mm_setr_epi16(8389, 5243, 13108, kOne, 8389, 5243, 13108, kOne));
  const __m128i prefixes = _mm_mulhi_epu16(
      scaled, _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, kOne, 1 << 7, 1 << 11, 1 << 13, kOne));
  // Each prefix less ten times the one before it: the digit.
  const __m128i tens = _mm_slli_epi64(_mm_mullo_epi16(prefixes, _mm_set1_epi16(10)), 16);
  return _mm_sub_epi16(prefixes, tens);
}

// The 15 digits of RoundFifteenDigits as characters in bytes 0 to 14 (byte 15 is zero)
// and how many of them are significant, the trailing zeros left off.
struct FifteenDigits {
  __m128i text;
  int count;
};

[[gnu::always_inline]] inline FifteenDigits SplitFifteenDigits(uint64_t digits) {
  constexpr uint64_t kLowHalf = 100000000;  // 10^8
  // A zero, then d1 .. d7; then d8 .. d15.
  const __m128i high = EightDigitLanes(static_cast<uint32_t>(digits / kLowHalf));
  const __m128i low = EightDigitLanes(static_cast<uint32_t>(digits % kLowHalf));
  const __m128i values = _mm_srli_si128(_mm_packus_epi16(high, low), 1);  // d1 .. d15, 0
  const auto zeros =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(values, _mm_setzero_si128())));
  const unsigned significant = ~zeros & 0x7FFFu;  // d1 >= 1: never empty
  const __m128i text = _mm_add_epi8(values, _mm_setr_epi8('0', '0', '0', '0', '0', '0', '0', '0',
                                                          '0', '0', '0', '0', '0', '0', '0', 0));
  return {text, 32 - std::countl_zero(significant)};
}

// The digits of RoundFifteenDigits as the layout of the exponent form takes them.
void ToDecimal(uint64_t digits, int e, Decimal& d) {
  const FifteenDigits split = SplitFifteenDigits(digits);
  char text[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(text), split.text);
  std::copy(text, text + kSignificant, d.digit);
  d.count = split.count;
  d.exponent = e;
}

// Stores the 16 characters of text at p.
template <typename Char>
[[gnu::always_inline]] inline void StoreText(Char* p, __m128i text) {
  if constexpr (sizeof(Char) == 1) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), text);
  } else {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi8(text, _mm_setzero_si128()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8),
                     _mm_unpackhi_epi8(text, _mm_setzero_si128()));
  }
}

// 16 bytes of a 32-byte window, from 16 - k on: their byte i is window[16 - k + i].
[[gnu::always_inline]] inline __m128i Slide(const uint8_t (&window)[32], int k) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 16 - k));
}

// Bytes below k of all ones; the point at byte k.
constexpr uint8_t kOnesBelow[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr uint8_t kPointAt[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '.'};

// The digits with the point put in before digit e + 1 (1 <= e <= 15): the e digits
// before it, the point, the digits after it one place on; 16 characters in all.
[[gnu::always_inline]] inline __m128i WithPoint(__m128i text, int e) {
  const __m128i before = _mm_and_si128(text, Slide(kOnesBelow, e));
  const __m128i after = _mm_andnot_si128(Slide(kOnesBelow, e + 1), _mm_slli_si128(text, 1));
  return _mm_or_si128(_mm_or_si128(before, after), Slide(kPointAt, e));
}

// The fixed form of a rounded value straight from its digits, as LayoutDecimal writes
// it, for -3 <= e <= 15; 0 for the exponent form. The digits and the point are put
// together in one register and stored whole: no digit is written one at a time. out
// has room for kFloatTextRoom characters; what lies after the text is scratch. Char is
// char16_t for a line of code units, char for a line of bytes.
template <typename Char>
[[gnu::always_inline]] inline size_t LayoutFifteenDigits(uint64_t digits, int e, bool negative,
                                                         Char* out) {
  if (e < -3 || e > kSignificant) {
    return 0;
  }
  const FifteenDigits d = SplitFifteenDigits(digits);
  Char* p = out;
  *p = '-';
  p += negative ? 1 : 0;
  if (e <= 0) {  // "0.", up to three zeros, the digits
    StoreText<Char>(p, _mm_setr_epi8('0', '.', '0', '0', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    StoreText(p + 2 - e, d.text);
    return static_cast<size_t>(p + 2 - e + d.count - out);
  }
  StoreText(p, WithPoint(d.text, e));
  // A whole number ends before the point: the zeros up to it are digits already.
  return static_cast<size_t>(p + (d.count > e ? d.count + 1 : e) - out);
}

// Rounds to 15 significant digits, a 16th digit of 5 or more rounding up. printf
// rounds halves to even, which writes 1000000000000005 as 1E15; we must write
// 1.00000000000001E15. to_chars with 17 digits is exact enough except when digits
// 16 and 17 read "50": then the exact value may lie on either side of the half.
void RoundToSignificantSlow(double value, Decimal& d) {
  char buffer[32];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
  // buffer: d1 '.' d2 ... d17 'e' sign exponent
  d.digit[0] = static_cast<char16_t>(buffer[0]);
  for (int i = 1; i < kSignificant; ++i) {
    d.digit[i] = static_cast<char16_t>(buffer[i + 1]);
  }
  d.exponent = ParseExponent(buffer + 19, written.ptr) + 1;
  const char sixteenth =
      buffer[16] == '5' && buffer[17] == '0' ? ExactSixteenthDigit(value) : buffer[16];
  if (sixteenth >= '5') {
    CarryUp(d);
  }
  d.count = kSignificant;
  while (d.count > 1 && d.digit[d.count - 1] == u'0') {
    --d.count;
  }
}

// Writes the rounded digits in fixed form ("0.00123", "1200", "123.45") for
// -3 <= e <= 15, else in exponent form ("1.5E-7"). Returns the length.
template <typename Char>
size_t LayoutDecimal(const Decimal& d, bool negative, Char* out) {
  Char* p = out;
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
      *p++ = static_cast<Char>(d.digit[i]);
    }
  } else if (e > 0 && e <= kSignificant) {
    for (int i = 0; i < e; ++i) {
      *p++ = static_cast<Char>(d.digit[i]);  // the zeros after the last significant digit included
    }
    if (n > e) {
      *p++ = '.';
    }
    for (int i = e; i < n; ++i) {
      *p++ = static_cast<Char>(d.digit[i]);
    }
  } else {
    *p++ = static_cast<Char>(d.digit[0]);
    if (n > 1) {
      *p++ = '.';
    }
    for (int i = 1; i < n; ++i) {
      *p++ = static_cast<Char>(d.digit[i]);
    }
    *p++ = 'E';
    char exponent[8] = {};
    const char* const end = std::to_chars(exponent, exponent + sizeof exponent, e - 1).ptr;
    for (const char* c = exponent; c != end; ++c) {
      *p++ = static_cast<Char>(*c);
    }
  }
  return static_cast<size_t>(p - out);
}

// A whole number below 10^15 in magnitude is its own fifteen digits, so its text is the
// integer's, without the rounding.
template <typename Char>
size_t WriteWhole(int64_t whole, Char* out) {
  if constexpr (sizeof(Char) == 1) {
    return static_cast<size_t>(std::to_chars(out, out + kFloatTextRoom, whole).ptr - out);
  } else {
    char text[kFloatTextRoom];
    const char* const end = std::to_chars(text, text + sizeof text, whole).ptr;
    std::copy(static_cast<const char*>(text), end, out);
    return static_cast<size_t>(end - text);
  }
}

// WriteFloat for what the everyday path leaves: NAN, INF, the exponent form and the
// slow rounding, through the decimal digits. Out of line, so that the everyday path
// needs no stack frame.
template <typename Char>
[[gnu::noinline]] size_t WriteRareFloat(double value, Char* out) {
  if (!std::isfinite(value)) {
    const std::string_view text = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    std::copy(text.begin(), text.end(), out);
    return text.size();
  }
  uint64_t digits = 0;
  int e = 0;
  Decimal d;
  if (RoundFifteenDigits(std::fabs(value), digits, e)) {
    ToDecimal(digits, e, d);
  } else {
    RoundToSignificantSlow(std::fabs(value), d);
  }
  return LayoutDecimal(d, value < 0, out);
}

// Writes FloatToText(value) at out, which has room for kFloatTextRoom characters, and
// returns its length: whole numbers as integers (angles, scales and codes are, and many
// coordinates), the everyday fixed form straight from the integer rounding, the rest
// through WriteRareFloat.
template <typename Char>
size_t WriteFloat(double value, Char* out) {
  if (value == 0) {
    *out = '0';  // also -0
    return 1;
  }
  const double magnitude = std::fabs(value);
  if (magnitude < 1e15) {  // also false for NAN; the cast below is then defined
    const auto whole = static_cast<int64_t>(value);
    if (static_cast<double>(whole) == value) {
      return WriteWhole(whole, out);
    }
  }
  uint64_t digits = 0;
  int e = 0;
  if (RoundFifteenDigits(magnitude, digits, e)) {  // false for NAN and INF
    if (const size_t length = LayoutFifteenDigits(digits, e, value < 0, out); length != 0) {
      return length;  // the everyday case
    }
  }
  return WriteRareFloat(value, out);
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

int32_t TextToInt(std::u16string_view s) { return ReadInt(s); }

int32_t TextToInt(std::string_view s) { return ReadInt(s); }

std::u16string IntToText(int32_t value) {
  char buffer[16];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::u16string out;
  AppendAscii(out, std::string_view(buffer, static_cast<size_t>(written.ptr - buffer)));
  return out;
}

double TextToFloat(std::u16string_view s) { return ReadFloat(s); }

double TextToFloat(std::string_view s) { return ReadFloat(s); }

void AppendFloatText(std::u16string& out, double value) {
  char16_t text[kFloatTextRoom];  // not out.resize: that would clear the room first
  out.append(text, WriteFloat(value, text));
}

void AppendFloatText(std::string& out, double value) {
  char text[kFloatTextRoom];
  out.append(text, WriteFloat(value, text));
}

char* WriteFloatText(char* out, double value) { return out + WriteFloat(value, out); }

std::u16string FloatToText(double value) {
  std::u16string out;
  AppendFloatText(out, value);
  return out;
}

namespace detail {

std::u16string FloatToTextByToChars(double value) {
  if (value == 0 || !std::isfinite(value)) {
    return FloatToText(value);
  }
  Decimal d;
  RoundToSignificantSlow(std::fabs(value), d);
  char16_t text[kFloatTextRoom];
  return std::u16string(text, LayoutDecimal(d, value < 0, text));
}

}  // namespace detail

}  // namespace vesk
