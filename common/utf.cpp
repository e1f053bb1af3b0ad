#include "common/utf.hpp"

#include <cstdint>
#include <cstring>

namespace vesk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The well-formed byte sequences of UTF-8 as a table per lead byte: how many bytes
// the sequence has and the range the second byte must lie in. The narrowed second
// byte is what rejects overlong forms, encoded surrogates and values past U+10FFFF.
struct Utf8Lead {
  int length;  // 0: the byte cannot start a sequence
  uint8_t second_lo;
  uint8_t second_hi;
};

Utf8Lead ClassifyLead(uint8_t b) {
  if (b < 0x80) {
    return {1, 0, 0};
  }
  if (b >= 0xC2 && b <= 0xDF) {
    return {2, 0x80, 0xBF};
  }
  if (b == 0xE0) {
    return {3, 0xA0, 0xBF};
  }
  if (b == 0xED) {
    return {3, 0x80, 0x9F};
  }
  if (b >= 0xE1 && b <= 0xEF) {
    return {3, 0x80, 0xBF};
  }
  if (b == 0xF0) {
    return {4, 0x90, 0xBF};
  }
  if (b >= 0xF1 && b <= 0xF3) {
    return {4, 0x80, 0xBF};
  }
  if (b == 0xF4) {
    return {4, 0x80, 0x8F};
  }
  return {0, 0, 0};
}

struct Decoded {
  char32_t code_point;
  size_t length;
};

// Decodes the sequence at s[i]. An ill-formed sequence gives one U+FFFD for its
// maximal well-formed prefix (at least one byte), so a broken byte never swallows the
// valid character behind it.
Decoded DecodeUtf8(std::string_view s, size_t i) {
  const auto lead_byte = static_cast<uint8_t>(s[i]);
  const Utf8Lead lead = ClassifyLead(lead_byte);
  if (lead.length == 0) {
    return {kReplacement, 1};
  }
  if (lead.length == 1) {
    return {lead_byte, 1};
  }
  char32_t cp = lead_byte & (0x7F >> lead.length);
  for (int k = 1; k < lead.length; ++k) {
    const size_t at = i + static_cast<size_t>(k);
    if (at >= s.size()) {
      return {kReplacement, static_cast<size_t>(k)};
    }
    const auto b = static_cast<uint8_t>(s[at]);
    const uint8_t lo = k == 1 ? lead.second_lo : 0x80;
    const uint8_t hi = k == 1 ? lead.second_hi : 0xBF;
    if (b < lo || b > hi) {
      return {kReplacement, static_cast<size_t>(k)};
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, static_cast<size_t>(lead.length)};
}

// Writes cp at out as one or two code units; returns the end.
char16_t* PutUtf16(char16_t* out, char32_t cp) {
  if (cp < 0x10000) {
    *out++ = static_cast<char16_t>(cp);
    return out;
  }
  cp -= 0x10000;
  *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
  *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  Utf8ToUtf16(s, out);
  return out;
}

// Written through a pointer into room for one code unit per byte, the most a sequence
// gives (four bytes give two units); runs of ASCII, most of an exchange file's text
// lines, are widened eight bytes at a time.
void Utf8ToUtf16(std::string_view s, std::u16string& out) {
  if (out.size() < s.size()) {
    out.resize(s.size());
  }
  char16_t* o = out.data();
  for (size_t i = 0; i < s.size();) {
    uint64_t w = 0;
    if (s.size() - i >= sizeof w) {
      std::memcpy(&w, s.data() + i, sizeof w);
      if ((w & 0x8080808080808080) == 0) {
        for (size_t k = 0; k < sizeof w; ++k) {
          o[k] = static_cast<char16_t>(static_cast<unsigned char>(s[i + k]));
        }
        o += sizeof w;
        i += sizeof w;
        continue;
      }
    }
    const Decoded d = DecodeUtf8(s, i);
    o = PutUtf16(o, d.code_point);
    i += d.length;
  }
  out.resize(static_cast<size_t>(o - out.data()));
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (IsHighSurrogate(c) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{s[i + 1]} - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

}  // namespace vesk
