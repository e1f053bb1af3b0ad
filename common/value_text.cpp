#include "common/value_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "common/text.hpp"

namespace vesk {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the value is widened to the 80-bit extended format before it is written");

// Digits of the exact value kept before the decimals are cut.
constexpr int32_t kSignificantDigits = 18;
constexpr int32_t kMaxDecimals = 18;
// From here on no fixed form with kSignificantDigits digits exists.
constexpr long double kExponentFormFrom = 1e18L;

// ---- exact decimal expansion -------------------------------------------------

// Unsigned big integer, 32-bit limbs, least significant first.
using Limbs = std::vector<uint32_t>;

bool IsZero(const Limbs& n) {
  return std::all_of(n.begin(), n.end(), [](uint32_t limb) { return limb == 0; });
}

// v << shift in `count` limbs at least; the bits of v must fit.
Limbs ShiftedLeft(uint64_t v, int32_t shift, size_t count) {
  const size_t word = static_cast<size_t>(shift / 32);
  const int32_t bit = shift % 32;
  Limbs out(std::max(count, word + 3), 0);
  const uint64_t low = v << bit;
  const uint64_t high = bit == 0 ? 0 : v >> (64 - bit);
  out[word] = static_cast<uint32_t>(low);
  out[word + 1] = static_cast<uint32_t>(low >> 32);
  out[word + 2] = static_cast<uint32_t>(high);
  return out;
}

// n *= factor; returns what carries out of the top limb.
uint32_t MultiplySmall(Limbs& n, uint32_t factor) {
  uint64_t carry = 0;
  for (uint32_t& limb : n) {
    const uint64_t product = static_cast<uint64_t>(limb) * factor + carry;
    limb = static_cast<uint32_t>(product);
    carry = product >> 32;
  }
  return static_cast<uint32_t>(carry);
}

// n /= divisor; returns the remainder.
uint32_t DivideSmall(Limbs& n, uint32_t divisor) {
  uint64_t remainder = 0;
  for (size_t i = n.size(); i-- > 0;) {
    const uint64_t current = (remainder << 32) | n[i];
    n[i] = static_cast<uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  return static_cast<uint32_t>(remainder);
}

std::string DecimalOf(uint64_t v) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// Decimal digits of n without leading zeros; "" for zero.
std::string DecimalOf(Limbs n) {
  constexpr uint32_t kChunk = 1000000000;  // nine digits at a time
  std::string reversed;
  while (!IsZero(n)) {
    uint32_t chunk = DivideSmall(n, kChunk);
    for (int i = 0; i < 9; ++i, chunk /= 10) {
      reversed.push_back(static_cast<char>('0' + chunk % 10));
    }
  }
  while (!reversed.empty() && reversed.back() == '0') {
    reversed.pop_back();
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

// Appends fraction digits of r / 2^bits until `significant` significant digits
// stand in number.digits or the rest is zero.
void AppendFractionDigits(detail::DecimalDigits& number, uint64_t r, int32_t bits,
                          int32_t significant) {
  // Scaled to a whole number of limbs, the next digit is what carries out of the top.
  const size_t count = static_cast<size_t>((bits + 31) / 32);
  Limbs fraction = ShiftedLeft(r, static_cast<int32_t>(count * 32) - bits, count);
  fraction.resize(count);
  int32_t kept = static_cast<int32_t>(number.digits.size());  // integer digits count
  while (kept < significant && !IsZero(fraction)) {
    const uint32_t digit = MultiplySmall(fraction, 10);
    number.digits.push_back(static_cast<char>('0' + digit));
    if (kept > 0 || digit != 0) {
      ++kept;
    }
  }
}

// ---- fixed and exponent forms --------------------------------------------------

// The magnitude cut to kSignificantDigits significant digits, halves away from zero.
detail::DecimalDigits SignificantDigits(long double magnitude) {
  detail::DecimalDigits number = detail::ExactDigits(magnitude, kSignificantDigits + 1);
  const size_t first = number.digits.find_first_not_of('0');
  if (first != std::string::npos) {
    detail::RoundHalfAway(number, first + kSignificantDigits);
  }
  return number;
}

std::string Grouped(const std::string& integer) {
  std::string out;
  for (size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) {
      out.push_back(',');
    }
    out.push_back(integer[i]);
  }
  return out;
}

// The number, already cut to `decimals` fraction digits, without sign.
std::string FixedText(const detail::DecimalDigits& number, int32_t decimals, bool grouped) {
  const size_t point = static_cast<size_t>(number.point);
  std::string integer = number.digits.substr(0, point);
  integer.resize(point, '0');
  if (integer.empty()) {
    integer.push_back('0');  // not = "0": g++ 12 at -O3 warns of an overlap there (-Wrestrict)
  }
  std::string text = grouped ? Grouped(integer) : integer;
  if (decimals > 0) {
    std::string fraction = number.digits.size() > point ? number.digits.substr(point) : "";
    fraction.resize(static_cast<size_t>(decimals), '0');
    text += '.' + fraction;
  }
  return text;
}

// «1.5E20»: the leading digit, the other digits without trailing zeros, the exponent.
std::string ExponentText(const detail::DecimalDigits& number) {
  std::string text(1, number.digits[0]);
  const size_t last = number.digits.find_last_not_of('0');
  if (last != std::string::npos && last > 0) {
    text += '.' + number.digits.substr(1, last);
  }
  return text + 'E' + DecimalOf(static_cast<uint64_t>(number.point - 1));
}

std::string FormatAscii(double value, int32_t decimals, bool grouped) {
  if (std::isnan(value)) {
    return "NAN";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-INF" : "INF";
  }
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  const long double magnitude = std::fabs(static_cast<long double>(value));
  detail::DecimalDigits number = SignificantDigits(magnitude);
  std::string text;
  if (magnitude >= kExponentFormFrom) {
    text = ExponentText(number);
  } else {
    detail::RoundHalfAway(number,
                          static_cast<size_t>(number.point) + static_cast<size_t>(decimals));
    text = FixedText(number, decimals, grouped);
  }
  // -0.001 at two decimals is «0.00»: a sign on zeros reads as a different value.
  const bool allZero = number.digits.find_first_not_of('0') == std::string::npos;
  return value < 0 && !allZero ? '-' + text : text;
}

std::u16string Widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// ---- full width ----------------------------------------------------------------

// A half-width katakana with its voiced or semi-voiced mark, two code units each,
// and the full-width kana the pair becomes.
constexpr std::u16string_view kVoicedHalf = u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";
constexpr std::u16string_view kVoicedFull = u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
static_assert(kVoicedHalf.size() == 2 * kVoicedFull.size());

// Full-width forms of U+FF61..U+FF9F in order. The semi-voiced mark becomes the
// degree sign U+00B0, deliberately not U+309C.
constexpr char16_t kKatakanaFirst = u'\uFF61';
constexpr std::u16string_view kKatakanaFull =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    u"マミムメモヤユヨラリルレロワン゛°";
static_assert(kKatakanaFull.size() == 63);

// Offset from ASCII U+0021..U+007E to the full-width forms U+FF01..U+FF5E.
constexpr char16_t kFullWidthOffset = 0xFEE0;

// The full-width kana of the voiced pair at text[i], or 0.
char16_t VoicedAt(std::u16string_view text, size_t i) {
  if (i + 1 >= text.size()) {
    return 0;
  }
  for (size_t k = 0; k < kVoicedFull.size(); ++k) {
    if (kVoicedHalf[2 * k] == text[i] && kVoicedHalf[2 * k + 1] == text[i + 1]) {
      return kVoicedFull[k];
    }
  }
  return 0;
}

char16_t FullWidthOf(char16_t c) {
  switch (c) {
    case u' ':
      return u'\u3000';
    case u'"':
      return u'\u201D';
    case u'\'':
      return u'\u2019';
    case u'\\':
      return u'\uFFE5';
    default:
      break;
  }
  if (c >= u'!' && c <= u'~') {
    return static_cast<char16_t>(c + kFullWidthOffset);
  }
  if (c >= kKatakanaFirst && c - kKatakanaFirst < static_cast<int>(kKatakanaFull.size())) {
    return kKatakanaFull[c - kKatakanaFirst];
  }
  return c;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

namespace detail {

DecimalDigits ExactDigits(long double magnitude, int32_t significant) {
  DecimalDigits number;
  if (!(magnitude > 0) || std::isinf(magnitude)) {
    return number;
  }
  // magnitude = m * 2^exponent with a full 64-bit significand m.
  int binaryExponent = 0;
  const long double unit = std::frexp(magnitude, &binaryExponent);
  const uint64_t m = static_cast<uint64_t>(std::ldexp(unit, 64));
  const int32_t exponent = binaryExponent - 64;
  if (exponent >= 0) {
    number.digits = DecimalOf(ShiftedLeft(m, exponent, 0));
  } else if (exponent > -64) {
    number.digits = DecimalOf(m >> -exponent);
  }
  if (number.digits == "0") {
    number.digits.clear();
  }
  number.point = static_cast<int32_t>(number.digits.size());
  if (number.point >= significant) {
    number.digits.resize(static_cast<size_t>(significant));
  } else if (exponent < 0) {
    const uint64_t r = exponent > -64 ? m & ((uint64_t{1} << -exponent) - 1) : m;
    AppendFractionDigits(number, r, -exponent, significant);
  }
  return number;
}

void CarryOne(DecimalDigits& number) {
  for (size_t i = number.digits.size(); i-- > 0;) {
    if (number.digits[i] != '9') {
      ++number.digits[i];
      return;
    }
    number.digits[i] = '0';
  }
  number.digits.insert(number.digits.begin(), '1');
  ++number.point;
}

void RoundHalfAway(DecimalDigits& number, size_t keep) {
  if (keep >= number.digits.size()) {
    return;
  }
  const bool up = number.digits[keep] >= '5';
  number.digits.resize(keep);
  if (up) {
    CarryOne(number);
  }
}

}  // namespace detail

std::u16string FormatFixed(double value, int32_t decimals) {
  return Widen(FormatAscii(value, decimals, false));
}

std::u16string FormatGrouped(double value, int32_t decimals) {
  return Widen(FormatAscii(value, decimals, true));
}

std::u16string TrimZeros(std::u16string_view text) {
  const size_t e = text.find(u'E');
  const std::u16string_view mantissa = text.substr(0, e);
  const std::u16string_view exponent = e == std::u16string_view::npos ? u"" : text.substr(e);
  const size_t point = mantissa.find(u'.');
  size_t end = mantissa.size();
  if (point != std::u16string_view::npos) {
    while (mantissa[end - 1] == u'0') {
      --end;
    }
    if (end - 1 == point) {
      --end;
    }
  }
  std::u16string result(mantissa.substr(0, end));
  result += exponent;
  return result;
}

std::u16string ToFullWidth(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t voiced = VoicedAt(text, i);
    if (voiced != 0) {
      result.push_back(voiced);
      ++i;
    } else {
      result.push_back(FullWidthOf(text[i]));
    }
  }
  return result;
}

double TextWidthUnits(std::u16string_view text, double charWidth, double spacing) {
  double total = 0.0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsHalfWidth(text.substr(i, 1))) {
      total += charWidth / 2;
      total += spacing / 2;
      continue;
    }
    total += charWidth;
    total += spacing;
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;
    }
  }
  return total;
}

}  // namespace vesk
