#include "exchange/tokenizer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vesk {
namespace {

// The loop runs on the returned count, not on ends.size(), so a wrong count shows up as missing or
// surplus tokens. Each token is copied, so the result outlives the local buffers.
std::vector<std::u16string> Split(std::u16string_view line) {
  std::u16string chars;
  std::vector<uint32_t> ends;
  const int32_t a = TokenizeLine(line, chars, ends);
  std::vector<std::u16string> tokens;
  tokens.reserve(static_cast<size_t>(a));
  for (int32_t i = 0; i < a; ++i) {
    tokens.emplace_back(TokenAt(chars, ends, i));
  }
  return tokens;
}

// The same line as bytes through TokenizeAsciiLine, into tokens that may hold an
// earlier line's; nullopt when it is not ASCII.
std::optional<std::vector<std::u16string>> SplitAscii(std::u16string_view line,
                                                      AsciiTokens& reused) {
  std::string bytes;
  for (const char16_t unit : line) {
    if (unit >= 0x80) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<char>(unit));
  }
  const int32_t a = TokenizeAsciiLine(bytes, reused);
  EXPECT_EQ(a, reused.count);
  std::vector<std::u16string> tokens;
  for (int32_t i = 0; i < a; ++i) {
    const std::string_view token = reused[i];
    tokens.emplace_back(token.begin(), token.end());
  }
  EXPECT_EQ(reused[-1], "");
  EXPECT_EQ(reused[a], "");
  return tokens;
}

std::optional<std::vector<std::u16string>> SplitAscii(std::u16string_view line) {
  AsciiTokens tokens;
  return SplitAscii(line, tokens);
}

struct SplitCase {
  const char* name;
  std::u16string line;
  std::vector<std::u16string> tokens;
};

TEST(TokenizeLine, SplitsAsJwCadWritesLines) {
  const SplitCase cases[] = {
      {"plain", u"hk 2", {u"hk", u"2"}},
      {"leading and repeated blanks", u"   hk    2   3", {u"hk", u"2", u"3"}},
      {"tab separates", u"hk\t2\t \t3", {u"hk", u"2", u"3"}},
      {"trailing blank counts an empty token", u"hk 2 ", {u"hk", u"2", u""}},
      {"trailing run counts one", u"ci 0 0 5  \t", {u"ci", u"0", u"0", u"5", u""}},
      {"empty line", u"", {u""}},
      {"blank line", u"  \t  ", {u""}},
      {"quoted tail whole, closing quote kept",
       u"ch 0 0 1 0 \"a b\"",
       {u"ch", u"0", u"0", u"1", u"0", u"a b\""}},
      {"quote inside a token is dropped", u"cn\"$<ＭＳ ゴシック>", {u"cn$<ＭＳ ゴシック>"}},
      {"equals sign kept, starts the tail", u"file=C:\\a b\\c.jww", {u"file=C:\\a b\\c.jww"}},
      {"tail keeps equals and quotes", u"x\"a=b \"c\" ", {u"xa=b \"c\" "}},
      {"equals then quote", u"k v=\"w", {u"k", u"v=\"w"}},
      {"quote after a blank starts a new token", u"a  \"", {u"a", u""}},
      {"lone quote", u"\"", {u""}},
      {"control characters dropped while splitting", u"h\x01k 2\x1f\r", {u"hk", u"2"}},
      {"control characters dropped in the tail",
       u"ch \"a\tb\x01\x1f"
       u"c\r",
       {u"ch", u"abc"}},
      {"NUL dropped", std::u16string(u"hk\0 2", 5), {u"hk", u"2"}},
      {"surrogate pair and lone surrogates kept",
       u"t \xD83D\xDE00 \xDC00x \xD800",
       {u"t", u"\xD83D\xDE00", u"\xDC00x", u"\xD800"}},
      {"ideographic space is no separator", u"a\u3000b c", {u"a\u3000b", u"c"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Split(c.line), c.tokens);
    // An ASCII line is read from its bytes, without widening: the same tokens.
    if (const auto ascii = SplitAscii(c.line)) {
      EXPECT_EQ(*ascii, c.tokens);
    }
  }
}

// Token i is the number i, so the last token kept tells where the cut fell: Numbers(3, u" ") gives
// "1 2 3 ".
std::u16string Numbers(int32_t count, std::u16string_view end) {
  std::u16string line;
  for (int32_t i = 1; i <= count; ++i) {
    if (i > 1) {
      line += u' ';
    }
    for (const char c : std::to_string(i)) {
      line += static_cast<char16_t>(c);
    }
  }
  return line + std::u16string(end);
}

// ASCII lines are read eight bytes at a time: a blank, quote, equals sign or control
// code at every place of a word, and runs of every length around it, split as the
// same line of code units does.
TEST(TokenizeLine, AsciiLinesSplitAsTheirCodeUnitsAnywhereInAWord) {
  constexpr char kAlphabet[] = {'1', '.', '-', 'a', ' ', '\t', '"', '=', '\x01', '\x7F'};
  std::mt19937 rng(21);
  for (int round = 0; round < 20000; ++round) {
    std::u16string line(rng() % 40, u'\0');
    const unsigned ordinary = 1 + rng() % 4;  // how few special bytes: 1 in 10 to 1 in 40
    for (char16_t& unit : line) {
      const unsigned pick = rng() % (10 * ordinary);
      unit = static_cast<char16_t>(kAlphabet[pick < 4 * ordinary ? pick % 4 : pick % 10]);
    }
    SCOPED_TRACE(testing::PrintToString(std::string(line.begin(), line.end())));
    EXPECT_EQ(SplitAscii(line), Split(line));
  }
}

// Lines of only words and spaces, as Jw_cad writes them, are split sixteen bytes at a
// time without copying a token: the same tokens at every length and every place of
// the blanks, with one set of buffers taking these lines and the others in turn.
TEST(TokenizeLine, AsciiLinesOfWordsAndSpacesSplitInPlace) {
  constexpr char kAlphabet[] = {'1', '.', '-', 'a', ' ', '"'};
  std::mt19937 rng(22);
  AsciiTokens reused;
  for (int round = 0; round < 20000; ++round) {
    std::u16string line(rng() % 100, u'\0');
    const uint64_t ordinary = 1 + rng() % 4;  // how few blanks: 1 in 5 to 1 in 20
    for (char16_t& unit : line) {
      unit =
          static_cast<char16_t>(kAlphabet[rng() % (5 * ordinary) < 4 * ordinary ? rng() % 4 : 4]);
    }
    if (round % 4 == 3 && !line.empty()) {
      line[rng() % line.size()] = u'"';  // now and then a line the other way takes
    }
    SCOPED_TRACE(testing::PrintToString(std::string(line.begin(), line.end())));
    EXPECT_EQ(SplitAscii(line, reused), Split(line));
  }
}

struct LimitCase {
  const char* name;
  std::u16string line;
  int32_t count;
  std::u16string last;
};

TEST(TokenizeLine, KeepsAtMostFourHundredTokens) {
  const LimitCase cases[] = {
      {"399 tokens and a trailing blank", Numbers(399, u" "), 400, u""},
      {"exactly 400", Numbers(400, u""), 400, u"400"},
      {"400 and a trailing blank", Numbers(400, u" "), 400, u"400"},
      {"401", Numbers(401, u""), 400, u"400"},
      {"5000", Numbers(5000, u""), 400, u"400"},
      {"399 and a quoted tail", Numbers(399, u" \"x y"), 400, u"x y"},
      {"400 and a quoted tail", Numbers(400, u" \"x y"), 400, u"400"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::u16string> tokens = Split(c.line);
    EXPECT_EQ(SplitAscii(c.line), tokens);
    ASSERT_EQ(static_cast<int32_t>(tokens.size()), c.count);
    EXPECT_EQ(tokens.back(), c.last);
    EXPECT_EQ(tokens.front(), u"1");
  }
}

TEST(TokenizeLine, TokenOutsideTheLineIsEmpty) {
  std::u16string chars;
  std::vector<uint32_t> ends;
  ASSERT_EQ(TokenizeLine(u"a b", chars, ends), 2);
  EXPECT_EQ(TokenAt(chars, ends, -1), u"");
  EXPECT_EQ(TokenAt(chars, ends, 2), u"");
  EXPECT_EQ(TokenAt(chars, ends, 400), u"");
}

TEST(TokenizeLine, ReusedBuffersHoldOnlyTheNewLine) {
  std::u16string chars;
  std::vector<uint32_t> ends;
  // Leaves eleven tokens behind, so a stale entry would show as 250 at index 2 below.
  TokenizeLine(u"hs 250 250 250 250 250 250 250 250 250 250", chars, ends);
  ASSERT_EQ(TokenizeLine(u"hk 2", chars, ends), 2);
  EXPECT_EQ(TokenAt(chars, ends, 0), u"hk");
  EXPECT_EQ(TokenAt(chars, ends, 1), u"2");
  EXPECT_EQ(TokenAt(chars, ends, 2), u"");
}

// The reader splits a million lines; once the buffers have grown, a line of the same
// size must not allocate again.
TEST(TokenizeLine, SteadyStateDoesNotReallocate) {
  std::u16string chars;
  std::vector<uint32_t> ends;
  // The longest line goes first, so the buffers reach full size before their addresses are taken.
  TokenizeLine(u"-58.09 -5252.56 -2927.02 -5252.56", chars, ends);
  const char16_t* chars_data = chars.data();
  const uint32_t* ends_data = ends.data();
  for (int32_t i = 0; i < 100; ++i) {
    TokenizeLine(u" 1.5 -2.25 3 4", chars, ends);
    TokenizeLine(u"-58.09 -5252.56 -2927.02 -5252.56", chars, ends);
  }
  EXPECT_EQ(chars.data(), chars_data);
  EXPECT_EQ(ends.data(), ends_data);
}

}  // namespace
}  // namespace vesk
