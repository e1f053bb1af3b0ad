// Our code page 932 table against another one: the C library's iconv converter
// "CP932", over every one- and two-byte sequence and every character of the Basic
// Multilingual Plane. Where the two differ on purpose the difference is listed here.
// Linux only: the Windows build has no iconv, and there the table is what Windows has.
#ifndef _WIN32

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "common/cp932.hpp"

namespace vesk {
namespace {

// Windows decodes five single bytes that are no character in the C library's table
// (and writes them back from these characters); iconv refuses them both ways.
const std::map<unsigned, char16_t> kWindowsSingles = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// Characters iconv writes as the code of a look-alike (¥ as the backslash, ‾ as the
// tilde, — as the full-width dash 815C, ...). Windows keeps such best-fit guesses out
// of a file it saves, and so does the tool: each becomes "?".
constexpr char16_t kIconvBestFits[] = {0x00A2, 0x00A3, 0x00A5, 0x00AC, 0x2014,
                                       0x2016, 0x203E, 0x2212, 0x301C};

bool IsLead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool IsTrail(unsigned b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// What iconv_open gives when it has no such converter.
const iconv_t kNoConverter =
    reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr): as documented

// One iconv converter for the test, from or to UTF-16LE.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (opened()) {
      iconv_close(cd_);
    }
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool opened() const { return cd_ != kNoConverter; }

  // The whole input converted, or nullopt when iconv refuses any of it.
  std::optional<std::string> Convert(std::string in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[32];
    char* in_p = in.data();
    size_t in_left = in.size();
    char* out_p = out;
    size_t out_left = sizeof out;
    if (iconv(cd_, &in_p, &in_left, &out_p, &out_left) == static_cast<size_t>(-1) || in_left != 0) {
      return std::nullopt;
    }
    return std::string(out, out_p);
  }

 private:
  iconv_t cd_;
};

std::u16string FromLE(const std::string& bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return text;
}

std::string ToLE(char16_t unit) {
  return {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
}

std::string Byte(unsigned b) { return std::string(1, static_cast<char>(b)); }

class Cp932AgainstIconv : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(decoder_.opened() && encoder_.opened()) << "iconv has no CP932 converter";
  }

  // A single byte as iconv decodes it, Windows' five where iconv refuses them, and
  // U+FFFD for a lead byte with nothing after it.
  std::u16string Single(unsigned b) {
    if (const auto text = decoder_.Convert(Byte(b))) {
      return FromLE(*text);
    }
    const auto special = kWindowsSingles.find(b);
    return std::u16string(1, special != kWindowsSingles.end() ? special->second : u'\uFFFD');
  }

  Iconv decoder_{"UTF-16LE", "CP932"};
  Iconv encoder_{"CP932", "UTF-16LE"};
};

TEST_F(Cp932AgainstIconv, EverySingleByte) {
  int decoded_by_iconv = 0;
  for (unsigned b = 0; b <= 0xFF; ++b) {
    SCOPED_TRACE(b);
    const std::u16string ours = Cp932ToUtf16(Byte(b));
    if (const auto text = decoder_.Convert(Byte(b))) {
      ++decoded_by_iconv;
      EXPECT_EQ(ours, FromLE(*text));
    } else if (kWindowsSingles.contains(b)) {
      EXPECT_EQ(ours, std::u16string(1, kWindowsSingles.at(b)));
    } else {
      EXPECT_TRUE(IsLead(b));  // a lead byte alone
      EXPECT_EQ(ours, u"\uFFFD");
    }
  }
  EXPECT_EQ(decoded_by_iconv, 256 - 60 - 5);  // all but the 60 lead bytes and Windows' 5
}

// A lead byte and a trail byte: the character iconv finds, or U+FFFD for a code
// without one. A lead byte and any other byte: U+FFFD, then that byte read anew. Two
// bytes that are no lead: each alone.
TEST_F(Cp932AgainstIconv, EveryTwoByteSequence) {
  int characters = 0;
  for (unsigned first = 0; first <= 0xFF; ++first) {
    for (unsigned second = 0; second <= 0xFF; ++second) {
      const std::string bytes = Byte(first) + Byte(second);
      std::u16string expected;
      if (!IsLead(first)) {
        expected = Single(first) + Single(second);
      } else if (!IsTrail(second)) {
        expected = u"\uFFFD";  // not u"..." + ...: g++ 12 -O3 warns falsely (-Wrestrict)
        expected += Single(second);
      } else if (const auto text = decoder_.Convert(bytes)) {
        expected = FromLE(*text);
        ++characters;
      } else {
        expected = u"\uFFFD";
      }
      const std::u16string ours = Cp932ToUtf16(bytes);
      if (ours != expected) {
        ADD_FAILURE() << std::hex << "bytes " << first << " " << second << ": ours "
                      << testing::PrintToString(ours) << ", iconv "
                      << testing::PrintToString(expected);
        return;
      }
    }
  }
  // JIS X 0208 (6879), NEC row 13 (83), the IBM extension at FA-FC (388) and at
  // ED-EE (374), and the user-defined area F0-F9 (1880).
  EXPECT_EQ(characters, 9604);
}

// Every character but a surrogate, written by both: the same bytes, except where one
// of the lists above says otherwise. Among them the 360 characters with an NEC and an
// IBM code: both write the IBM code, as Windows does.
TEST_F(Cp932AgainstIconv, EveryBmpCharacterWritten) {
  std::map<char16_t, std::string> windows_singles;
  for (const auto& [byte, unit] : kWindowsSingles) {
    windows_singles[unit] = Byte(byte);
  }
  int written_alike = 0;
  for (unsigned u = 1; u <= 0xFFFF; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) {
      continue;
    }
    const auto unit = static_cast<char16_t>(u);
    SCOPED_TRACE(u);
    const std::string ours = Utf16ToCp932(std::u16string(1, unit));
    const std::optional<std::string> theirs = encoder_.Convert(ToLE(unit));
    if (windows_singles.contains(unit)) {
      EXPECT_EQ(ours, windows_singles[unit]);
      EXPECT_FALSE(theirs.has_value());
    } else if (std::find(std::begin(kIconvBestFits), std::end(kIconvBestFits), unit) !=
               std::end(kIconvBestFits)) {
      EXPECT_EQ(ours, "?");
      EXPECT_TRUE(theirs.has_value());
    } else if (theirs) {
      ASSERT_EQ(ours, *theirs);
      ++written_alike;
    } else {
      ASSERT_EQ(ours, "?");
    }
  }
  // The 9604 double-byte codes name 9206 characters (398 are a character's second
  // code); with them 127 ASCII characters after NUL and 63 half-width katakana.
  EXPECT_EQ(written_alike, 9206 + 127 + 63);
}

}  // namespace
}  // namespace vesk

#endif  // _WIN32
