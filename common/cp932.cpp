#include "common/cp932.hpp"

#include <algorithm>
#include <cstdint>

namespace vesk {
namespace {

struct Cp932Code {
  char16_t unit;
  uint16_t code;
};

// Trail bytes run 40-7E and 80-FC: 188 per lead byte.
constexpr int kCp932TrailCount = 188;

#include "common/cp932_table.inc"

constexpr char16_t kReplacement = 0xFFFD;
constexpr char kUnmappable = '?';

// The user-defined area: lead bytes F0-F9 map in code order onto the private use area.
constexpr unsigned kUserLeadFirst = 0xF0;
constexpr unsigned kUserLeadLast = 0xF9;
constexpr char16_t kUserFirst = 0xE000;
constexpr char16_t kUserLast =
    kUserFirst + (kUserLeadLast - kUserLeadFirst + 1) * kCp932TrailCount - 1;

constexpr unsigned kKatakanaFirstByte = 0xA1;
constexpr unsigned kKatakanaLastByte = 0xDF;
constexpr char16_t kKatakanaFirst = 0xFF61;
constexpr char16_t kKatakanaLast = kKatakanaFirst + (kKatakanaLastByte - kKatakanaFirstByte);

// Windows keeps these single bytes reversible through the private use area.
constexpr char16_t kByteA0 = 0xF8F0;
constexpr char16_t kByteFD = 0xF8F1;
constexpr char16_t kByteFF = 0xF8F3;

bool IsLeadByte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool IsTrailByte(unsigned b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

int TrailIndex(unsigned trail) {
  return static_cast<int>(trail < 0x7F ? trail - 0x40 : trail - 0x41);
}

unsigned TrailByte(int index) {
  return static_cast<unsigned>(index < 0x3F ? index + 0x40 : index + 0x41);
}

// Every byte that is neither ASCII nor a lead byte stands for a character by itself.
char16_t DecodeSingleByte(unsigned b) {
  if (b >= kKatakanaFirstByte && b <= kKatakanaLastByte) {
    return static_cast<char16_t>(kKatakanaFirst + (b - kKatakanaFirstByte));
  }
  if (b == 0xA0) {
    return kByteA0;
  }
  if (b >= 0xFD) {
    return static_cast<char16_t>(kByteFD + (b - 0xFD));
  }
  return static_cast<char16_t>(b);  // 0x80
}

char16_t DecodeDoubleByte(unsigned lead, unsigned trail) {
  const int column = TrailIndex(trail);
  if (lead >= kUserLeadFirst && lead <= kUserLeadLast) {
    return static_cast<char16_t>(kUserFirst + (lead - kUserLeadFirst) * kCp932TrailCount + column);
  }
  const unsigned row = kCp932LeadRow[lead];
  if (row == 0xFF) {
    return kReplacement;
  }
  const char16_t unit = kCp932DoubleByte[row][column];
  return unit != 0 ? unit : kReplacement;
}

// The code of a character as one or two bytes (a value above 0xFF is lead * 256 + trail);
// 0 when code page 932 has no code for it.
unsigned EncodeUnit(char16_t unit) {
  if (unit >= kKatakanaFirst && unit <= kKatakanaLast) {
    return kKatakanaFirstByte + (unit - kKatakanaFirst);
  }
  if (unit == 0x80) {
    return 0x80;
  }
  if (unit == kByteA0) {
    return 0xA0;
  }
  if (unit >= kByteFD && unit <= kByteFF) {
    return 0xFD + (unit - kByteFD);
  }
  if (unit >= kUserFirst && unit <= kUserLast) {
    const int index = unit - kUserFirst;
    return (kUserLeadFirst + index / kCp932TrailCount) * 256 + TrailByte(index % kCp932TrailCount);
  }
  const auto* end = std::end(kCp932Preferred);
  const auto* found =
      std::lower_bound(std::begin(kCp932Preferred), end, unit,
                       [](const Cp932Code& entry, char16_t value) { return entry.unit < value; });
  return found != end && found->unit == unit ? found->code : 0;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string Cp932ToUtf16(std::string_view bytes) {
  std::u16string text;
  Cp932ToUtf16(bytes, text);
  return text;
}

void Cp932ToUtf16(std::string_view bytes, std::u16string& text) {
  // Every byte gives at most one code unit, so the text's room is sized once.
  if (text.size() < bytes.size()) {
    text.resize(bytes.size());
  }
  char16_t* out = text.data();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    const unsigned b = *p++;
    if (b < 0x80) {
      *out++ = static_cast<char16_t>(b);
    } else if (!IsLeadByte(b)) {
      *out++ = DecodeSingleByte(b);
    } else if (p == end || !IsTrailByte(*p)) {
      *out++ = kReplacement;  // the byte after it is read again as a character of its own
    } else {
      *out++ = DecodeDoubleByte(b, *p++);
    }
  }
  text.resize(static_cast<size_t>(out - text.data()));
}

// Written through a pointer into room for two bytes per code unit, the most any
// character takes, and cut to size at the end.
void AppendCp932(std::u16string_view text, std::string& out) {
  const size_t old_size = out.size();
  out.resize(old_size + 2 * text.size());
  char* p = out.data() + old_size;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit < 0x80) {
      *p++ = static_cast<char>(unit);
      continue;
    }
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;  // one character outside the BMP, so one "?"
    }
    const unsigned code = EncodeUnit(unit);
    if (code == 0) {
      *p++ = kUnmappable;
    } else if (code > 0xFF) {
      *p++ = static_cast<char>(code >> 8);
      *p++ = static_cast<char>(code & 0xFF);
    } else {
      *p++ = static_cast<char>(code);
    }
  }
  out.resize(static_cast<size_t>(p - out.data()));
}

std::string Utf16ToCp932(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  AppendCp932(text, bytes);
  return bytes;
}

}  // namespace vesk
