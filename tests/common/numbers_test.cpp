#include "common/numbers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {
namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// The text as bytes, each code unit its own byte, when every code unit fits in one.
std::optional<std::string> AsBytes(const std::u16string& s) {
  if (std::any_of(s.begin(), s.end(), [](char16_t unit) { return unit > 0xFF; })) {
    return std::nullopt;
  }
  return Narrow(s);
}

// ---------------------------------------------------------------- TextToInt

struct IntCase {
  std::u16string text;
  int32_t expected;
};

TEST(TextToInt, Grammar) {
  const IntCase cases[] = {
      {u"", 0},
      {u"0", 0},
      {u"  42", 42},
      {u"42 ", 0},
      {u"+7", 7},
      {u"-0", 0},
      {u" -5", -5},
      {u"007", 7},
      {u"000000000000000000000042", 42},
      {u"2147483647", 2147483647},
      {u"2147483648", 0},
      {u"-2147483648", INT32_MIN},
      {u"-2147483649", 0},
      {u"99999999999999999999", 0},
      {u"1.0", 0},
      {u"1,000", 0},
      {u"\uFF11\uFF12", 0},  // full-width digits
      {u"-", 0},
      {u"+", 0},
      {u"--1", 0},
      {u"+-1", 0},
      {u"- 5", 0},
      {u"1 2", 0},
      {u"12a", 0},
      {u"\t1", 0},      // only U+0020 is skipped
      {u"\u30001", 0},  // ideographic space
      {u"   ", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    EXPECT_EQ(TextToInt(c.text), c.expected);
    if (const auto bytes = AsBytes(c.text)) {
      EXPECT_EQ(TextToInt(*bytes), c.expected);  // the same grammar read from bytes
    }
  }
}

TEST(TextToInt, Hexadecimal) {
  const IntCase cases[] = {
      {u"$1F", 31},
      {u"0x1F", 31},
      {u"X1f", 31},
      {u"x1F", 31},
      {u"0X1f", 31},
      {u"$FFFFFFFF", -1},
      {u"$7FFFFFFF", INT32_MAX},
      {u"$80000000", INT32_MIN},
      {u"-$10", -16},
      {u"+$10", 16},
      {u"-$80000000", INT32_MIN},  // negating the bits wraps
      {u"-$FFFFFFFF", 1},
      {u" $aBcD", 0xABCD},
      {u"$00000000FF", 255},  // leading zeros are not significant
      {u"$100000000", 0},     // a ninth significant digit
      {u"$", 0},
      {u"0x", 0},
      {u"x", 0},
      {u"$G", 0},
      {u"$-1", 0},
      {u"$1F ", 0},
      {u"0x0x1", 0},
      {u"00x1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    EXPECT_EQ(TextToInt(c.text), c.expected);
    if (const auto bytes = AsBytes(c.text)) {
      EXPECT_EQ(TextToInt(*bytes), c.expected);  // the same grammar read from bytes
    }
  }
}

// ---------------------------------------------------------------- IntToText

TEST(IntToText, PlainDecimal) {
  const IntCase cases[] = {
      {u"0", 0},
      {u"42", 42},
      {u"-42", -42},
      {u"2147483647", INT32_MAX},
      {u"-2147483648", INT32_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntToText(c.expected), c.text);
  }
}

TEST(IntToText, ReadsBack) {
  std::vector<int32_t> values = {
      0, 1, -1, 9, 10, -10, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1};
  std::mt19937 rng(7);
  for (int i = 0; i < 10000; ++i) {
    values.push_back(static_cast<int32_t>(rng()));
  }
  for (const int32_t n : values) {
    ASSERT_EQ(TextToInt(IntToText(n)), n);
  }
}

// ---------------------------------------------------------------- TextToFloat

struct FloatCase {
  std::u16string text;
  double expected;
};

template <size_t N>
void ExpectAllRead(const FloatCase (&cases)[N]) {
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    const double got = TextToFloat(c.text);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(std::signbit(got), std::signbit(c.expected));
    if (const auto bytes = AsBytes(c.text)) {  // the same grammar read from bytes
      const double from_bytes = TextToFloat(*bytes);
      EXPECT_EQ(std::bit_cast<uint64_t>(from_bytes), std::bit_cast<uint64_t>(got));
    }
  }
}

TEST(TextToFloat, Grammar) {
  const FloatCase cases[] = {
      {u"", 0},           {u" 1.5", 1.5},
      {u"1.5 ", 0},       {u"1,5", 0},
      {u"-2.5e3", -2500}, {u"1E-3", 0.001},
      {u"1e+3", 1000},    {u".5", 0.5},
      {u"5.", 5},         {u"5.e1", 50},
      {u".", 0},          {u".e5", 0},
      {u"-.", -0.0},      {u"+3", 3},
      {u"-0", -0.0},      {u"0.1", 0.1},
      {u"1e", 0},         {u"1e+", 0},
      {u"1e-", 0},        {u"e5", 0},
      {u"-e5", 0},        {u"0x10", 0},
      {u"$10", 0},        {u"1.5.2", 0},
      {u"1,000.5", 0},    {u"1e5.5", 0},
      {u"INF", 0},        {u"NAN", 0},
      {u"-", 0},          {u"+", 0},
      {u"   ", 0},        {u"--1", 0},
      {u"\t1", 0},        {u"\uFF11.\uFF15", 0},  // full-width digits
  };
  ExpectAllRead(cases);
}

TEST(TextToFloat, RangeLimits) {
  const FloatCase cases[] = {
      {u"1e400", 0},
      {u"-1e400", 0},
      {u"1e99999999999999999999", 0},
      {u"1e-400", 0},
      {u"-1e-400", -0.0},  // underflow rounds to a zero of the same sign
      {u"0e99999999999999999999", 0},
      {u"0000.0000e-99999999999", 0},
      {u"4.9406564584124654e-324", kMinSubnormal},
      {u"2.4703282292062328e-324", kMinSubnormal},  // just above half the smallest
      {u"2.4703282292062327e-324", 0},              // just below
      {u"1.7976931348623157e308", kMaxDouble},
      // FloatToText writes the largest double so; it must read back.
      {u"1.79769313486232E308", kMaxDouble},
      {u"-1.79769313486232E308", -kMaxDouble},
      {u"179769313486232e294", kMaxDouble},
      {u"1.797693134862320000000001E308", 0},
      {u"1.79769313486233E308", 0},
  };
  ExpectAllRead(cases);
}

TEST(TextToFloat, CorrectlyRounded) {
  const std::u16string zeros(300, u'0');
  const FloatCase cases[] = {
      {u"9007199254740993", 9007199254740992.0},  // halfway: to even
      {u"9007199254740993.000000000000000000001", 9007199254740994.0},
      {u"9007199254740995", 9007199254740996.0},
      {u"0.1" + zeros + u"1", 0.1},  // longer than any stack buffer
      {u"1" + zeros + u"e-300", 1.0},
      {u"0." + zeros + u"1e301", 1.0},
      {u"123456789012345678901234567890", 1.2345678901234568e29},
  };
  ExpectAllRead(cases);
}

// Texts whose digits form an integer below 2^53 with a decimal exponent within 22
// take one exact multiplication or division; from_chars, correctly rounded, is the
// reference. The table holds both sides of each limit of that shortcut.
TEST(TextToFloat, ShortcutAgreesWithFromChars) {
  const char* const edges[] = {
      "9007199254740992",
      "9007199254740993",
      "9007199254740991e-22",
      "9007199254740993e-22",
      "1e22",
      "1e23",
      "1e-22",
      "1e-23",
      "123456789012345678e4",
      "1234567890123456789",
      "12345678901234567890",
      "0.0000000000000000000000001",
      "4503599627370497.5",
      "1.7976931348623157",
      "0000000000000000000000001.5",
      "0.1000000000000000055511151231257827",
      "8.98846567431158e307",
      "2.2250738585072014e-308",
  };
  std::vector<std::string> texts(std::begin(edges), std::end(edges));
  std::mt19937_64 rng(41);
  for (int i = 0; i < 100000; ++i) {
    std::string t = (rng() % 3 == 0) ? "-" : "";
    const int whole = static_cast<int>(rng() % 12);
    const int fraction = static_cast<int>(rng() % 14);
    for (int k = 0; k < whole; ++k) {
      t += static_cast<char>('0' + rng() % 10);
    }
    t += '.';
    for (int k = 0; k < fraction || (whole == 0 && k == 0); ++k) {
      t += static_cast<char>('0' + rng() % 10);
    }
    if (rng() % 4 == 0) {
      t += 'e';  // not "e" + ...: g++ 12 at -O3 warns of an overlap there (-Wrestrict)
      t += std::to_string(static_cast<int>(rng() % 61) - 30);
    }
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    const std::u16string text(t.begin(), t.end());
    double expected = 0;
    const bool negative = t[0] == '-';
    std::from_chars(t.data() + (negative ? 1 : 0), t.data() + t.size(), expected);
    if (negative) {
      expected = -expected;
    }
    const double got = TextToFloat(text);
    ASSERT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected));
    ASSERT_EQ(std::bit_cast<uint64_t>(TextToFloat(t)), std::bit_cast<uint64_t>(expected));
  }
}

// A byte from 0x80 up is no character of a number, wherever it stands: bytes are read
// eight at a time, and each byte there must still be told from a digit. Numbers read
// from bytes of every length, their digits at every place of a word, agree with the
// same text as code units.
TEST(TextToFloat, BytesReadAsTheirCodeUnits) {
  // Each a number but for one byte that is a digit, a point or a sign plus 0x80.
  const char* const texts[] = {
      "1\xB5",
      "\xB1",
      "12345678\xB9",
      "1234567\xBA"
      "8",
      "-\xB0.5",
      "9\xFF",
      "1e\xB2",
      "\xA0"
      "1",
      "0.12345678\x80",
      "\xAD"
      "5",
      "12345.67890\xB0"
      "123",
      "1.5e-7\xB7",
  };
  for (const std::string text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(TextToFloat(text), 0);
    EXPECT_EQ(TextToInt(text), 0);
  }
  std::mt19937_64 rng(43);
  for (int i = 0; i < 100000; ++i) {
    std::string t;
    const size_t length = 1 + rng() % 24;
    for (size_t k = 0; k < length; ++k) {
      const unsigned pick = static_cast<unsigned>(rng() % 40);
      t += pick < 30 ? static_cast<char>('0' + pick % 10) : "-+.eE x$\xB5\xB0"[pick - 30];
    }
    SCOPED_TRACE(t);
    std::u16string units;
    for (const char c : t) {
      units += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    ASSERT_EQ(std::bit_cast<uint64_t>(TextToFloat(t)), std::bit_cast<uint64_t>(TextToFloat(units)));
    ASSERT_EQ(TextToInt(t), TextToInt(units));
  }
}

TEST(TextToFloat, DecimalPointIgnoresLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  // scripts/setup.sh generates de_DE.UTF-8 on Linux; Windows names it its own way.
  bool comma_locale = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "German_Germany.1252", "de-DE"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      comma_locale = true;
      break;
    }
  }
  if (!comma_locale) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  if (std::string(std::localeconv()->decimal_point) != ",") {
    std::setlocale(LC_ALL, saved.c_str());
    GTEST_SKIP() << "the locale keeps the decimal point";
  }
  const std::u16string text = FloatToText(1.5);
  const double back = TextToFloat(u"1.5");
  const double comma = TextToFloat(u"1,5");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, u"1.5");
  EXPECT_EQ(back, 1.5);
  EXPECT_EQ(comma, 0);
}

// ---------------------------------------------------------------- FloatToText

struct TextCase {
  double value;
  std::u16string expected;
};

template <size_t N>
void ExpectAllWritten(const TextCase (&cases)[N]) {
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.expected));
    EXPECT_EQ(FloatToText(c.value), c.expected);
  }
}

TEST(FloatToText, GeneralFormat) {
  const TextCase cases[] = {
      {0.0, u"0"},
      {-0.0, u"0"},
      {1.5, u"1.5"},
      {-2, u"-2"},
      {100, u"100"},
      {1200, u"1200"},
      {123.45, u"123.45"},
      {0.1 + 0.2, u"0.3"},
      {1.0 / 3, u"0.333333333333333"},
      {2.0 / 3, u"0.666666666666667"},
      {-2.0 / 3, u"-0.666666666666667"},
      {0.00123, u"0.00123"},
      {0.0001, u"0.0001"},
      {0.00001, u"1E-5"},
      {123456789012345, u"123456789012345"},
      {1e15, u"1E15"},
      {1234567890123456, u"1.23456789012346E15"},
      {-1234567890123456, u"-1.23456789012346E15"},
      {0.00000015, u"1.5E-7"},
      {2.5e20, u"2.5E20"},
      {1e100, u"1E100"},
      {kMaxDouble, u"1.79769313486232E308"},
      {kMinSubnormal, u"4.94065645841247E-324"},
      {std::numeric_limits<double>::infinity(), u"INF"},
      {-std::numeric_limits<double>::infinity(), u"-INF"},
      {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
  };
  ExpectAllWritten(cases);
}

// A 16th digit of exactly 5 rounds away from zero; printf would round these halves
// to even.
TEST(FloatToText, HalfAwayFromZero) {
  const TextCase cases[] = {
      {1000000000000005, u"1.00000000000001E15"},
      {1234567890123445, u"1.23456789012345E15"},
      {100000000000000.5, u"100000000000001"},
      {-100000000000000.5, u"-100000000000001"},
      {12345678901234.25, u"12345678901234.3"},
      // Digits 16 and 17 round to "50" here; the exact value decides.
      {291.8646605272225, u"291.864660527222"},  // exactly ...22249742
      {665.1509108668115, u"665.150910866812"},  // exactly ...81150045
  };
  ExpectAllWritten(cases);
}

TEST(FloatToText, Carrying) {
  const TextCase cases[] = {
      {8999999999999995, u"9E15"},
      {999999999999999.9, u"1E15"},  // leaves the fixed range by rounding
      {999999999999999, u"999999999999999"},
      {9.9999999999999995, u"10"},
      {0.000099999999999999995, u"0.0001"},  // enters the fixed range by rounding
      {0.099999999999999999, u"0.1"},
  };
  ExpectAllWritten(cases);
}

TEST(FloatToText, AppendKeepsWhatIsThere) {
  std::u16string line = u"x=";
  AppendFloatText(line, 1.5);
  line += u' ';
  AppendFloatText(line, -1e20);
  line += u' ';
  AppendFloatText(line, 0.0);
  EXPECT_EQ(line, u"x=1.5 -1E20 0");
}

// ---------------------------------------------------------------- slow exact reference

// A second implementation, written differently from FloatToText's fast paths and
// slowly, as a reference: the exact decimal digits of a positive finite double, by
// big-integer arithmetic in base 10^9: m x 2^q is m x 2^q for q >= 0 and
// m x 5^-q / 10^-q otherwise.
class ExactDecimal {
 public:
  explicit ExactDecimal(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>(bits >> 52);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    int q = -1074;
    if (biased != 0) {
      mantissa |= uint64_t{1} << 52;
      q = biased - 1075;
    }
    limbs_ = {static_cast<uint32_t>(mantissa % kBase),
              static_cast<uint32_t>(mantissa / kBase % kBase),
              static_cast<uint32_t>(mantissa / kBase / kBase)};
    while (limbs_.back() == 0) {
      limbs_.pop_back();
    }
    for (int k = q; k > 0; k -= 30) {
      Multiply(uint64_t{1} << std::min(k, 30));
    }
    for (int k = -q; k > 0; k -= 13) {
      Multiply(Power5(std::min(k, 13)));
    }
    // Rounding looks at 16 digits; the top three limbs hold at least 19.
    digits = std::to_string(limbs_.back());
    const size_t total = digits.size() + 9 * (limbs_.size() - 1);
    for (size_t i = limbs_.size() - 1; i-- > 0 && i + 3 >= limbs_.size();) {
      const std::string part = std::to_string(limbs_[i]);
      digits += std::string(9 - part.size(), '0') + part;
    }
    exponent = static_cast<int>(total) + std::min(q, 0);
  }

  std::string digits;  // leading digits d1 d2 ... of value = 0.d1d2... x 10^exponent
  int exponent;

 private:
  static constexpr uint64_t kBase = 1000000000;
  static uint64_t Power5(int k) {
    uint64_t p = 1;
    while (k-- > 0) {
      p *= 5;
    }
    return p;
  }
  void Multiply(uint64_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint64_t x = limb * factor + carry;
      limb = static_cast<uint32_t>(x % kBase);
      carry = x / kBase;
    }
    while (carry > 0) {
      limbs_.push_back(static_cast<uint32_t>(carry % kBase));
      carry /= kBase;
    }
    while (limbs_.size() > 1 && limbs_.back() == 0) {
      limbs_.pop_back();
    }
  }
  std::vector<uint32_t> limbs_;
};

// The general format written out from the exact digits, step by step as a person
// would do it by hand.
std::u16string ReferenceText(double value) {
  if (value == 0) {
    return u"0";
  }
  ExactDecimal exact(std::fabs(value));
  std::string d = exact.digits;
  int e = exact.exponent;
  const bool up = d.size() > 15 && d[15] >= '5';
  d.resize(std::min<size_t>(d.size(), 15));
  if (up) {
    size_t i = d.size();
    while (i > 0 && d[i - 1] == '9') {
      d[--i] = '0';
    }
    if (i == 0) {
      d = "1";
      ++e;
    } else {
      ++d[i - 1];
    }
  }
  d.erase(d.find_last_not_of('0') + 1);
  std::string out = value < 0 ? "-" : "";
  const int n = static_cast<int>(d.size());
  if (e >= -3 && e <= 0) {
    out += "0." + std::string(-e, '0') + d;
  } else if (e > 0 && e <= 15) {
    out += n <= e ? d + std::string(e - n, '0') : d.substr(0, e) + "." + d.substr(e);
  } else {
    out += d.substr(0, 1) + (n > 1 ? "." + d.substr(1) : "") + "E" + std::to_string(e - 1);
  }
  return std::u16string(out.begin(), out.end());
}

// Random bit patterns cover every exponent; random decimals and halves between
// 15-digit neighbours are where rounding goes wrong.
std::vector<double> SampleDoubles(size_t count, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<double> values;
  values.reserve(count);
  while (values.size() < count) {
    const uint64_t pick = rng() % 4;
    double v = 0;
    if (pick == 0 || pick == 1) {
      v = std::bit_cast<double>(rng());
    } else if (pick == 2) {
      v = static_cast<double>(static_cast<int64_t>(rng() % 2000000001) - 1000000000) /
          std::pow(10.0, static_cast<double>(rng() % 12));
    } else {
      // M / 2^k with M odd has the digits of M x 5^k, which end in 5: with 16 of them
      // the value lies exactly halfway between two 15-digit neighbours.
      const int k = 1 + static_cast<int>(rng() % 6);
      const uint64_t power5 = static_cast<uint64_t>(std::pow(5.0, k));
      const uint64_t lo = 1000000000000000 / power5 + 1;
      const uint64_t span = (10000000000000000 / power5 - lo) / 2;
      const uint64_t m = (lo | 1) + 2 * (rng() % span);
      v = std::ldexp(static_cast<double>(m), -k);
      const uint64_t side = rng() % 3;
      if (side != 0) {
        v = std::nextafter(v, side == 1 ? 0.0 : kMaxDouble);
      }
      if ((rng() & 1) != 0) {
        v = -v;
      }
    }
    if (std::isfinite(v)) {
      values.push_back(v);
    }
  }
  return values;
}

TEST(FloatToText, AgreesWithExactReference) {
  const auto start = std::chrono::steady_clock::now();
  for (const double v : SampleDoubles(200000, 11)) {
    ASSERT_EQ(FloatToText(v), ReferenceText(v)) << std::hexfloat << v;
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  RecordProperty(
      "milliseconds",
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
}

// Most values are rounded by integer arithmetic between 1e-8 and 1e15 and by to_chars
// outside. Exact halves between 15-digit neighbours exist down to 1e-7 (a 16-digit
// D x 10^-t is a double only when 5^t divides D, and t <= 22); each decade gets its
// own, with the doubles on either side, checked against the exact digits.
TEST(FloatToText, HalvesInEveryDecadeAgreeWithExactReference) {
  std::mt19937_64 rng(31);
  for (int t = 1; t <= 22; ++t) {
    SCOPED_TRACE(t);
    uint64_t power5 = 1;
    for (int i = 0; i < t; ++i) {
      power5 *= 5;
    }
    const uint64_t lo = 1000000000000000 / power5 + 1;
    const uint64_t hi = std::min<uint64_t>(9999999999999999 / power5, (uint64_t{1} << 53) - 1);
    for (int i = 0; i < 300; ++i) {
      // m odd makes m x 5^t end in 5: exactly halfway once divided by 10^t.
      const uint64_t m = (lo + rng() % (hi - lo + 1)) | 1;
      const double half = std::ldexp(static_cast<double>(m), -t);
      for (const double v : {half, std::nextafter(half, 0.0), std::nextafter(half, kMaxDouble)}) {
        ASSERT_EQ(FloatToText(v), ReferenceText(v)) << std::hexfloat << v;
        ASSERT_EQ(FloatToText(-v), ReferenceText(-v)) << std::hexfloat << v;
      }
    }
  }
}

// Where the decimal exponent changes, and around both ends of the integer range.
TEST(FloatToText, DecadeEdgesAgreeWithExactReference) {
  for (int e = -10; e <= 17; ++e) {
    const double power = std::pow(10.0, e);
    SCOPED_TRACE(e);
    // 10^e itself, the doubles just around it, and the band where 15 nines carry.
    std::vector<double> values;
    double below = power;
    double above = power;
    for (int k = 0; k < 64; ++k) {
      values.push_back(below);
      values.push_back(above);
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, kMaxDouble);
    }
    const double nines = power * (1 - 5e-16);
    for (const double v : {nines, std::nextafter(nines, 0.0), std::nextafter(nines, kMaxDouble),
                           power * (1 - 4.9e-16), power * (1 - 5.1e-16)}) {
      values.push_back(v);
    }
    for (const double v : values) {
      ASSERT_EQ(FloatToText(v), ReferenceText(v)) << std::hexfloat << v;
    }
  }
}

// The integer rounding looks its factor up by the binary exponent: each power of two
// from below 1e-8 to above 1e15 starts a new entry, and the doubles on either side of
// it and at the top of each binade, with the 15-nines carries near 1e15, are checked.
TEST(FloatToText, BinaryExponentEdgesAgreeWithExactReference) {
  std::vector<double> values = {1e-8,
                                std::nextafter(1e-8, 0.0),
                                999999999999999.5,
                                999999999999999.4,
                                std::nextafter(1e15, 0.0),
                                99999999999999.95,
                                0.00009999999999999995,
                                0.0009999999999999995};
  for (int k = -29; k <= 51; ++k) {
    const double power = std::ldexp(1.0, k);
    double below = power;
    double above = power;
    for (int i = 0; i < 8; ++i) {
      values.push_back(below);
      values.push_back(above);
      values.push_back(std::ldexp(1.0, k) * 1.5);
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, kMaxDouble);
    }
  }
  for (const double v : values) {
    ASSERT_EQ(FloatToText(v), ReferenceText(v)) << std::hexfloat << v;
    ASSERT_EQ(FloatToText(-v), ReferenceText(-v)) << std::hexfloat << v;
  }
}

// The command lines are built as bytes: the same characters, for every kind of value.
TEST(FloatToText, AsBytesGivesTheSameCharacters) {
  std::vector<double> values = SampleDoubles(200000, 41);
  for (const double v :
       {0.0, -0.0, 1.0, -1.5, 1e15, 1e-8, 9.999999999999995e14, 0.5e-3, 1234567.891, 1e-300, 5e-324,
        kMaxDouble, -kMaxDouble, std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
        // whole numbers, written as integers below 10^15
        90.0, -360.0, 1820.0, 999999999999999.0, -999999999999999.0, 123456789012345.0, 1e15 + 2,
        9007199254740993.0}) {
    values.push_back(v);
  }
  for (const double v : values) {
    std::string bytes = "x ";
    AppendFloatText(bytes, v);
    const std::u16string text = u"x " + FloatToText(v);
    ASSERT_EQ(std::u16string(bytes.begin(), bytes.end()), text) << std::hexfloat << v;
    // Written in place, it stays within its room and ends where the text ends.
    std::string room(kFloatTextRoom + 1, '#');
    const char* const end = WriteFloatText(room.data(), v);
    ASSERT_EQ(std::string_view(room.data(), static_cast<size_t>(end - room.data())),
              std::string_view(bytes).substr(2))
        << std::hexfloat << v;
    ASSERT_EQ(room.back(), '#') << std::hexfloat << v;
    // The same text from the digits std::to_chars gives, which the fast path must match.
    ASSERT_EQ(detail::FloatToTextByToChars(v), text.substr(2)) << std::hexfloat << v;
  }
}

TEST(FloatToText, ReadsBackWithinFifteenDigits) {
  for (const double v : SampleDoubles(200000, 23)) {
    const std::u16string text = FloatToText(v);
    const double back = TextToFloat(text);
    // Half a unit in the 15th digit, then half an ulp for reading it back.
    const double bound = (5e-15 + std::numeric_limits<double>::epsilon()) * std::fabs(v);
    ASSERT_LE(std::fabs(back - v), bound + kMinSubnormal / 2) << std::hexfloat << v;
    // Fifteen digits survive a trip through a double (below the subnormals, fewer
    // digits are held), so the text is stable under rewriting.
    if (std::fabs(v) >= std::numeric_limits<double>::min()) {
      ASSERT_EQ(FloatToText(back), text) << std::hexfloat << v;
    }
  }
}

}  // namespace
}  // namespace vesk
