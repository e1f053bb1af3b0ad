/*
 * Checks the three steps that turn a measured length into the text of a dimension: choosing the
 * text type, building the string and measuring its width. The width depends on both earlier
 * results, since it takes the finished string together with the size and spacing of the type. The
 * string cases are tables that share one runner, which fills the settings from a row and compares
 * the result as UTF-8.
 */
#include "tool/dim_value.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/utf.hpp"

namespace vesk {
namespace {

// ---------------------------------------------------------------- ChooseTextType

TEST(ChooseTextType, ListItemOrCurrentType) {
  TJGdata jg;
  for (size_t k = 1; k <= 10; ++k) {
    // Each slot gets values of its own, such as 3, 3.5, 0.3 and 3 for type 3, so the result shows
    // which slot was read and whether width, height and spacing were swapped.
    jg.Mojisyu[k] = TJwwMojisyu{static_cast<double>(k), k + 0.5, k / 10.0, static_cast<int32_t>(k)};
  }
  jg.CurMjsW = 4.5;
  jg.CurMjsH = 5.5;
  jg.CurMjsD = 0.25;
  jg.CurMjsC = 7;
  struct Case {
    const char* name;
    int32_t item;
    int32_t curMjs;
    int32_t no;
    int32_t c;
    double w, h, d;
  };
  // A list item from 1 to 10 wins over the drawing's current type. Other items defer to CurMjs,
  // where 0 means the free size in the CurMjs fields and a number outside 0 to 10 becomes type 1.
  // So item 11 with current type 4 gives type 4.
  const Case cases[] = {
      {"item 1", 1, 0, 1, 1, 1, 1.5, 0.1},
      {"item 10", 10, 0, 10, 10, 10, 10.5, 1.0},
      {"current type 5", 0, 5, 5, 5, 5, 5.5, 0.5},
      {"current free size", 0, 0, 0, 7, 4.5, 5.5, 0.25},
      {"current type 12 falls back to 1", 0, 12, 1, 1, 1, 1.5, 0.1},
      {"current type -1 falls back to 1", 0, -1, 1, 1, 1, 1.5, 0.1},
      {"item past the list counts as item 0", 11, 4, 4, 4, 4, 4.5, 0.4},
      {"negative item counts as item 0", -1, 0, 0, 7, 4.5, 5.5, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jg.CurMjs = c.curMjs;
    const DimTextType t = ChooseTextType(c.item, jg);
    EXPECT_EQ(t.No, c.no);
    EXPECT_EQ(t.W, c.w);
    EXPECT_EQ(t.H, c.h);
    EXPECT_EQ(t.D, c.d);
    EXPECT_EQ(t.C, c.c);
  }
}

// ---------------------------------------------------------------- BuildValueText

struct TextCase {
  const char* name;
  double length;
  int32_t decimals;
  int32_t rounding;  // 0 down, 1 up, 2 half up
  int32_t zeros;     // 0 trimmed, 1 kept
  int32_t unit;      // 0 mm, 1 m
  bool grouping, unitSuffix, fullWidth;
  std::u16string prefix, suffix;
  std::string expected;
};

// Takes a pointer pair so that tables of different lengths can share it.
void ExpectTexts(const TextCase* begin, const TextCase* end) {
  for (const TextCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    DimSettings s;
    s.Decimals = c->decimals;
    s.Rounding = static_cast<ValueRounding>(c->rounding);  // listed in the list's order
    s.KeepZeros = c->zeros == 1;
    s.Unit = c->unit == 1 ? ValueUnit::kMetre : ValueUnit::kMillimetre;
    s.Grouping = c->grouping;
    s.UnitSuffix = c->unitSuffix;
    s.FullWidth = c->fullWidth;
    s.Prefix = c->prefix;
    s.Suffix = c->suffix;
    EXPECT_EQ(Utf16ToUtf8(BuildValueText(c->length, s)), c->expected);
  }
}

// Full width is applied to the grouped number, so the comma widens with the digits while mm stays
// as it is. In metres 1234567 becomes 1234.567, rounds to 1235 and is grouped only then.
TEST(BuildValueText, GroupingFullWidthAndUnit) {
  const TextCase cases[] = {
      {"plain", 1234.5, 0, 2, 0, 0, false, false, false, u"", u"", "1235"},
      {"grouped", 1234.5, 0, 2, 0, 0, true, false, false, u"", u"", "1,235"},
      {"grouped, full width", 1234.5, 0, 2, 0, 0, true, false, true, u"", u"", "１，２３５"},
      {"full width, mm stays half width", 1234.5, 0, 2, 0, 0, true, true, true, u"", u"",
       "１，２３５mm"},
      {"grouped with decimals kept", 12345.6, 2, 2, 1, 0, true, false, false, u"", u"",
       "12,345.60"},
      {"grouped with decimals trimmed", 12345.6, 2, 2, 0, 0, true, false, false, u"", u"",
       "12,345.6"},
      {"grouped metres", 1234567, 0, 2, 0, 1, true, false, false, u"", u"", "1,235"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

// Metres are divided out before rounding, so the decimals count metres.
TEST(BuildValueText, Metres) {
  // Rounding sees the binary quotient: 1234.5 / 1000 is stored a little below 1.2345, so half up
  // gives 1.234 and not 1.235.
  const TextCase cases[] = {
      {"trimmed", 1500, 3, 2, 0, 1, false, false, false, u"", u"", "1.5"},
      {"zeros kept", 1500, 3, 2, 1, 1, false, false, false, u"", u"", "1.500"},
      {"full-width unit", 1500, 3, 2, 0, 1, false, true, false, u"", u"", "1.5ｍ"},
      {"quotient just below the half", 1234.5, 3, 2, 0, 1, false, false, false, u"", u"", "1.234"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

// Rounding up ignores an excess below about a tenth of the last kept place: 2.301 is 23.01 tenths
// and drops to 2.3, 2.31 is 23.1 tenths and rises to 2.4. 0x1p-27 is about 7.45e-9, which half up
// turns into one unit of the eighth decimal.
TEST(BuildValueText, RoundingAndZeros) {
  const TextCase cases[] = {
      {"tiny, trimmed", 0.0004, 3, 2, 0, 0, false, false, false, u"", u"", "0"},
      {"tiny, zeros kept", 0.0004, 3, 2, 1, 0, false, false, false, u"", u"", "0.000"},
      {"tiny, rounded up", 0.0004, 3, 1, 0, 0, false, false, false, u"", u"", "0.001"},
      {"up drops less than a tenth", 2.301, 1, 1, 0, 0, false, false, false, u"", u"", "2.3"},
      {"up raises a tenth", 2.31, 1, 1, 0, 0, false, false, false, u"", u"", "2.4"},
      {"down", 12.3456, 3, 0, 0, 0, false, false, false, u"", u"", "12.345"},
      {"eight decimals", 1.5 + 0x1p-27, 8, 2, 1, 0, false, false, false, u"", u"", "1.50000001"},
      {"trimmed to an integer", 1000, 3, 2, 0, 0, false, false, false, u"", u"", "1000"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

// The order is prefix, number, unit, suffix, and only the number is widened. A suffix of one blank
// is kept here; ReadDimSettings is what drops blank texts.
TEST(BuildValueText, PrefixAndSuffixFrameTheNumber) {
  const TextCase cases[] = {
      {"both", 1234.5, 0, 2, 0, 0, false, false, false, u"L=", u"(参考)", "L=1235(参考)"},
      {"full width spares the prefix", 1234.5, 0, 2, 0, 0, false, false, true, u"L=", u"(参考)",
       "L=１２３５(参考)"},
      {"unit before the suffix", 1234.5, 0, 2, 0, 0, false, true, false, u"L=", u"(参考)",
       "L=1235mm(参考)"},
      {"spaces kept as typed", 1234.5, 0, 2, 0, 0, false, false, false, u" L=", u" ", " L=1235 "},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

// ---------------------------------------------------------------- ValueTextWidth

TEST(ValueTextWidth, HalfWidthCountsHalf) {
  // Half-width characters take half of W: five times 1.25 is 6.25. Spacing counts between
  // characters only: five full and two half ones make 15, plus six gaps of 0.5 gives 18. An empty
  // text has no gap to subtract.
  EXPECT_EQ(ValueTextWidth(u"1,235", DimTextType{1, 2.5, 2.5, 0.0, 1}), 6.25);
  EXPECT_EQ(ValueTextWidth(u"１，２３５mm", DimTextType{1, 2.5, 2.5, 0.5, 1}), 18.0);
  EXPECT_EQ(ValueTextWidth(u"", DimTextType{1, 2.5, 2.5, 0.5, 1}), 0.0);
}

}  // namespace
}  // namespace vesk
