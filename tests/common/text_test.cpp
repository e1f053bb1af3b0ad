/*
 * Pins down the edge rules of the UTF-16 text helpers with tables of input and expected result.
 * Positions and lengths count code units from 0, so a character outside the BMP counts as two, and
 * an index outside the text gives a defined result instead of an error. The tests are independent
 * of each other; Narrow only makes their traces readable.
 */
#include "common/text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

std::string Narrow(std::u16string_view s) {
  std::string out;
  for (const char16_t c : s) {
    out += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return out;
}

TEST(BoolToText, OneAndZero) {
  EXPECT_EQ(BoolToText(true), u"1");
  EXPECT_EQ(BoolToText(false), u"0");
}

TEST(TextLen, CountsCodeUnits) {
  EXPECT_EQ(TextLen(u""), 0);
  EXPECT_EQ(TextLen(u"abc"), 3);
  EXPECT_EQ(TextLen(u"\u5BF8\u6CD5"), 2);
  EXPECT_EQ(TextLen(u"\U0001F600"), 2);  // outside the BMP: a surrogate pair
}

TEST(CharAt, OneCodeUnitOrEmpty) {
  struct Case {
    std::u16string text;
    int32_t index;
    std::u16string expected;
  };
  // Indexing may cut a surrogate pair: U+1F600 gives D83D at 0 and DE00 at 1.
  const Case cases[] = {
      {u"abc", 0, u"a"},
      {u"abc", 2, u"c"},
      {u"abc", 3, u""},
      {u"abc", -1, u""},
      {u"", 0, u""},
      {u"\U0001F600", 0, u"\xD83D"},
      {u"\U0001F600", 1, u"\xDE00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text) + " @" + std::to_string(c.index));
    EXPECT_EQ(CharAt(c.text, c.index), c.expected);
  }
}

TEST(PosFrom0, FirstOccurrence) {
  struct Case {
    std::u16string sub;
    std::u16string text;
    int32_t expected;
  };
  // An empty sub is not found, not even in an empty text, whereas std::u16string::find would
  // answer 0.
  const Case cases[] = {
      {u"c", u"abc", 2},
      {u"lg", u"lgn", 0},
      {u"x", u"abc", -1},
      {u"", u"abc", -1},
      {u"a", u"", -1},
      {u"", u"", -1},
      {u"b", u"abcb", 1},
      {u"B", u"abc", -1},
      {u"abcd", u"abc", -1},
      {u"abc", u"abc", 0},
      {u"\u6CD5", u"\u5BF8\u6CD5", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.sub) + " in " + Narrow(c.text));
    EXPECT_EQ(PosFrom0(c.sub, c.text), c.expected);
  }
}

TEST(SubstrFrom, ClampsIndex) {
  struct Case {
    std::u16string text;
    int32_t index;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"abcdef", 3, u"def"}, {u"abc", 5, u""},    {u"abc", 3, u""},
      {u"abc", -1, u"abc"},   {u"abc", 0, u"abc"}, {u"", 0, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text) + " @" + std::to_string(c.index));
    EXPECT_EQ(SubstrFrom(c.text, c.index), c.expected);
  }
}

TEST(Substr, ClampsIndexAndCount) {
  struct Case {
    std::u16string text;
    int32_t index;
    int32_t count;
    std::u16string expected;
  };
  // A count past the end is cut to what is left: 10 units from index 4 of "abcdef" give "ef". A
  // negative count gives nothing.
  const Case cases[] = {
      {u"abcdef", 2, 3, u"cde"},      {u"abcdef", 4, 10, u"ef"},     {u"abcdef", 6, 1, u""},
      {u"abcdef", -2, 3, u"abc"},  // the count is not shortened by the negative index
      {u"abc", 1, -1, u""},           {u"abc", 1, 0, u""},           {u"abc", 0, 3, u"abc"},
      {u"abc", 0, INT32_MAX, u"abc"}, {u"abc", INT32_MIN, 2, u"ab"}, {u"", 0, 1, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text) + " @" + std::to_string(c.index) + " #" + std::to_string(c.count));
    EXPECT_EQ(Substr(c.text, c.index, c.count), c.expected);
  }
}

TEST(StripSpaces, RemovesEverySpaceAndControl) {
  struct Case {
    std::u16string text;
    std::u16string expected;
  };
  // The text with a NUL inside needs its length of 8 spelled out, or it would end at the NUL. Its
  // literal is split after \x1F because the c that follows is a hex digit and would join the
  // escape.
  const Case cases[] = {
      {u" a\u3000b\tc ", u"abc"},
      {u"\u3000", u""},
      {u"", u""},
      {std::u16string(u"a\r\nb\x1F"
                      "c\0d",
                      8),
       u"abcd"},
      {u"A\uFF21\uFF71", u"A\uFF21\uFF71"},  // half- and full-width letters stay
      {u"\x7F\u00A0", u"\x7F\u00A0"},        // only U+3000, U+0020 and controls go
      {u"x \U0001F600 y", u"x\U0001F600y"},  // a surrogate pair passes whole
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    EXPECT_EQ(StripSpaces(c.text), c.expected);
  }
}

TEST(IsHalfWidth, PrintableAsciiAndHalfWidthKana) {
  struct Case {
    std::u16string ch;
    bool expected;
  };
  // The rows sit on both sides of the two accepted ranges, U+0020 to U+007E and U+FF61 to U+FF9F.
  const Case cases[] = {
      {u" ", true},       {u"A", true},       {u"~", true},       {u"\uFF61", true},
      {u"\uFF71", true},  {u"\uFF9F", true},  {u"\t", false},     {u"\x7F", false},
      {u"\u3042", false}, {u"\uFF21", false}, {u"\uFFA0", false}, {u"\uFF60", false},
      {u"\x1F", false},   {u"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.ch));
    EXPECT_EQ(IsHalfWidth(c.ch), c.expected);
  }
}

TEST(SurrogateKind, FirstCodeUnitOnly) {
  struct Case {
    std::u16string ch;
    int32_t expected;
  };
  // 1 stands for a high surrogate, D800 to DBFF, 2 for a low one, DC00 to DFFF, and 0 for anything
  // else. A surrogate in second place does not count.
  const Case cases[] = {
      {u"a", 0},      {u"", 0},       {u"\xD83D", 1},     {u"\xDE00", 2},
      {u"\xD800", 1}, {u"\xDBFF", 1}, {u"\xDC00", 2},     {u"\xDFFF", 2},
      {u"\uD7FF", 0}, {u"\uE000", 0}, {u"\U0001F600", 1}, {u"a\xD83D", 0},
  };
  for (const auto& c : cases) {
    // Traced as a number, since Narrow would show every surrogate as the same '?'.
    SCOPED_TRACE(static_cast<int>(c.ch.empty() ? 0 : c.ch[0]));
    EXPECT_EQ(SurrogateKind(c.ch), c.expected);
  }
}

}  // namespace
}  // namespace vesk
