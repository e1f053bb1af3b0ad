/*
 * Checks the conversions between code page 932 bytes and UTF-16, first against tables of chosen
 * cases and then by walking the code space. Some characters have several codes, so decoding a code
 * and encoding the result need not give the same bytes back. The round-trip tests therefore
 * compare groups of codes through Preference. They also count what maps, so an entry missing from
 * the conversion fails even though the loops skip unmapped codes.
 */
#include "common/cp932.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

// A0 to DF lie between the two ranges because they stand alone, A1 to DF as half-width katakana;
// 80 and FD to FF are single bytes too.
bool IsLead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// This leaves 188 trails per lead, which is why F1 40 in the user area decodes to U+E0BC, 188
// after U+E000.
bool IsTrail(unsigned b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

std::string Bytes(unsigned lead, unsigned trail) {
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

unsigned CodeOf(const std::string& bytes) {
  unsigned code = 0;
  for (const char c : bytes) {
    // Where char is signed, a plain conversion would turn 0x81 into a huge unsigned value; with
    // the cast, 81 40 gives 0x8140.
    code = code * 256 + static_cast<unsigned char>(c);
  }
  return code;
}

// Windows writes a character with several codes from the first of these groups.
int Preference(unsigned code) {
  // A single-byte code has no high byte, so lead is 0 and it falls through to group 0.
  const unsigned lead = code >> 8;
  if (lead == 0xED || lead == 0xEE) {
    return 3;  // NEC-selected IBM extension: read, never written
  }
  if (lead >= 0xFA) {
    return 2;  // IBM extension
  }
  if (lead == 0x87) {
    return 1;  // NEC row 13
  }
  return 0;  // JIS X 0208, and single bytes
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string text;
};

TEST(Cp932ToUtf16, DecodesAsWindowsDoes) {
  // A lead followed by a byte outside the trail range yields U+FFFD alone and that byte is read
  // afresh, so 81 7F gives two characters. A trail in range is consumed even if the pair is
  // unmapped, so 81 AD gives one.
  const DecodeCase cases[] = {
      {"ascii", "hq 0 ~\\", u"hq 0 ~\\"},
      {"kanji", "\x90\xA1\x96\x40", u"寸法"},
      {"first and last kanji", "\x88\x9F\xFC\x4B", u"亜\u9ED1"},
      {"full-width space", "\x81\x40", u"\u3000"},
      {"half-width katakana ends", "\xA1\xDF", u"\uFF61\uFF9F"},
      {"single 80", "\x80", u"\u0080"},
      {"single A0", "\xA0", u"\uF8F0"},
      {"single FD FE FF", "\xFD\xFE\xFF", u"\uF8F1\uF8F2\uF8F3"},
      {"user area first", "\xF0\x40", u"\uE000"},
      {"user area skips 7F", "\xF0\x80", u"\uE03F"},
      {"user area next lead", "\xF1\x40", u"\uE0BC"},
      {"user area last", "\xF9\xFC", u"\uE757"},
      {"NEC row 13", "\x87\x90", u"\u2252"},
      {"NEC-selected IBM", "\xED\x40", u"\u7E8A"},
      {"IBM extension", "\xFA\x40", u"\u2170"},
      {"lead byte last", "a\x81", u"a\uFFFD"},
      {"lead before CR LF", "\x81\r\n", u"\uFFFD\r\n"},
      {"lead before NUL", std::string("\x81\0b", 3), std::u16string(u"\uFFFD\0b", 3)},
      {"lead before 7F", "\x81\x7F", u"\uFFFD\x7F"},
      {"lead before FD", "\x81\xFD", u"\uFFFD\uF8F1"},
      {"lead before a lead", "\x81\x81\x40", u"\uFF1D@"},
      {"unmapped trail in a row", "\x81\xAD", u"\uFFFD"},
      {"lead byte without row", "\x85\x40z", u"\uFFFDz"},
      {"unmapped end of row FC", "\xFC\x4C", u"\uFFFD"},
      {"empty", "", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cp932ToUtf16(c.bytes), c.text);
  }
}

struct EncodeCase {
  const char* name;
  std::u16string text;
  std::string bytes;
};

TEST(Utf16ToCp932, WritesTheCodeWindowsPrefers) {
  // Each lone surrogate or whole pair costs one question mark, so two high surrogates give two.
  // The literal after D800 is split because the hex escape would otherwise take in the b.
  const EncodeCase cases[] = {
      {"ascii", u"hq 0 ~\\", "hq 0 ~\\"},
      {"kanji", u"寸法", "\x90\xA1\x96\x40"},
      {"≒ JIS before NEC row 13", u"\u2252", "\x81\xE0"},
      {"∵ JIS before NEC and IBM", u"\u2235", "\x81\xE6"},
      {"￢ JIS before NEC-selected and IBM", u"\uFFE2", "\x81\xCA"},
      {"Ⅰ NEC row 13 before IBM", u"\u2160", "\x87\x54"},
      {"ⅰ IBM, not NEC-selected", u"\u2170", "\xFA\x40"},
      {"kanji only in the IBM groups", u"\u7E8A", "\xFA\x5C"},
      {"half-width katakana", u"\uFF61\uFF9F", "\xA1\xDF"},
      {"single bytes kept reversible", u"\u0080\uF8F0\uF8F1\uF8F3", "\x80\xA0\xFD\xFF"},
      {"user area", u"\uE000\uE0BC\uE757", "\xF0\x40\xF1\x40\xF9\xFC"},
      {"é has no code", u"caf\u00E9", "caf?"},
      {"¥ has no code", u"\u00A5", "?"},
      {"wave dash has no code of its own", u"\u301C", "?"},
      {"replacement character", u"\uFFFD", "?"},
      {"surrogate pair is one character", u"a\U0001F600b", "a?b"},
      {"lone high surrogate",
       u"a\xD800"
       u"b",
       "a?b"},
      {"lone low surrogate", u"a\xDC00", "a?"},
      {"two high surrogates", u"\xD800\xD800", "??"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16ToCp932(c.text), c.bytes);
  }
}

TEST(Utf16ToCp932, AppendKeepsWhatIsThere) {
  std::string out = "x";
  AppendCp932(u"寸", out);
  EXPECT_EQ(out, "x\x90\xA1");
}

// Every code that names a character reads back as that character, and writing it gives
// the same code or one that Windows prefers; the counts are those of the Windows table.
TEST(Cp932RoundTrip, EveryDoubleByteCode) {
  int valid = 0;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLead(lead)) {
      continue;
    }
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrail(trail)) {
        continue;
      }
      const std::u16string text = Cp932ToUtf16(Bytes(lead, trail));
      ASSERT_EQ(text.size(), 1u);
      if (text[0] == u'\uFFFD') {
        continue;
      }
      ++valid;
      const std::string written = Utf16ToCp932(text);
      SCOPED_TRACE(testing::Message() << std::hex << lead * 256 + trail);
      ASSERT_EQ(written.size(), 2u);
      EXPECT_EQ(Cp932ToUtf16(written), text);
      const unsigned code = CodeOf(written);
      // ED 40 decodes to U+7E8A, which is written as FA 5C: group 2 instead of 3 passes. A
      // different code from the same group would fail.
      if (code != lead * 256 + trail) {
        EXPECT_LT(Preference(code), Preference(lead * 256 + trail));
      }
      // This also catches a NEC-selected code that is written back unchanged, which the check
      // above lets through.
      EXPECT_LT(Preference(code), 3);
    }
  }
  EXPECT_EQ(valid, 9604);  // 7724 table codes and 1880 of the user-defined area
}

TEST(Cp932RoundTrip, EverySingleByte) {
  for (unsigned b = 0; b <= 0xFF; ++b) {
    if (IsLead(b)) {
      continue;
    }
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    const std::u16string text = Cp932ToUtf16(byte);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_NE(text[0], u'\uFFFD');
    EXPECT_EQ(Utf16ToCp932(text), byte);
  }
}

// Whatever is written either reads back as the same character or is the "?" of a
// character code page 932 cannot hold.
TEST(Cp932RoundTrip, EveryBmpCharacter) {
  // This counts characters, not codes: the 7724 table codes name only 7326 characters, so 398
  // codes are duplicates.
  int mappable = 0;
  for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      continue;
    }
    const std::u16string text(1, static_cast<char16_t>(unit));
    const std::string written = Utf16ToCp932(text);
    // U+003F is itself written as a question mark and must still be counted.
    if (written == "?" && unit != u'?') {
      continue;
    }
    ++mappable;
    SCOPED_TRACE(unit);
    EXPECT_EQ(Cp932ToUtf16(written), text);
  }
  // 128 ASCII, 63 half-width katakana, 5 other single bytes, 1880 user-defined,
  // 7326 characters of the double-byte table.
  EXPECT_EQ(mappable, 128 + 63 + 5 + 1880 + 7326);
}

}  // namespace
}  // namespace vesk
