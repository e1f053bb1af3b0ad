// Lines of text and the bytes of a file: byte-order marks, line ends, code page 932 and
// UTF-8 (see textfile.hpp for the contract).
#include "common/text_codec.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/cp932.hpp"
#include "common/utf.hpp"

namespace vesk {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

// ---- Decoding. ----

// Code page 932 and UTF-8 never use the bytes 00, 0A and 0D inside a character: a
// lead byte before one of them decodes to U+FFFD by itself, and the byte is read
// anew. So such a text can be cut at its first NUL and split into lines on the bytes,
// each line decoded alone, and the lines are the same as when the whole text is
// decoded first; only the whole decoded copy, larger than the file, is never made.

using ByteDecoder = std::u16string (*)(std::string_view);

bool IsByteBreak(unsigned char b) { return b == '\r' || b == '\n'; }

// Bytes are examined a machine word at a time, eight per step, which is what makes
// loading a large file cheap next to decoding it.
static_assert(std::endian::native == std::endian::little, "byte k of a word is bits 8k to 8k+7");

constexpr uint64_t kEveryByte = 0x0101010101010101;
constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
constexpr uint64_t kHighBits = 0x8080808080808080;

uint64_t LoadWord(const unsigned char* p) {
  uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The high bit of each byte of w that equals b, and no other bit. Exact: no carry
// crosses from one byte into the next.
uint64_t BytesEqual(uint64_t w, unsigned char b) {
  const uint64_t t = w ^ (kEveryByte * b);
  return ~(((t & kLowBits) + kLowBits) | t | kLowBits);
}

uint64_t Breaks(uint64_t w) { return BytesEqual(w, '\r') | BytesEqual(w, '\n'); }

// How many bytes a mask of high bits marks.
size_t CountMarked(uint64_t mask) { return static_cast<size_t>(((mask >> 7) * kEveryByte) >> 56); }

// The number of lines SplitByteLines finds, so that the list is allocated once:
// every CR and LF ends a line, except an LF right after a CR.
size_t CountByteLines(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t breaks = 0;
  size_t pairs = 0;
  bool after_cr = false;  // the word before ended in CR
  size_t i = 0;
  for (; n - i >= 8; i += 8) {
    const uint64_t w = LoadWord(p + i);
    const uint64_t cr = BytesEqual(w, '\r');
    const uint64_t lf = BytesEqual(w, '\n');
    breaks += CountMarked(cr | lf);
    pairs += CountMarked(cr & (lf >> 8)) + (after_cr && (lf & 0x80) != 0 ? 1 : 0);
    after_cr = (cr >> 63) != 0;
  }
  for (; i < n; ++i) {
    breaks += IsByteBreak(p[i]) ? 1 : 0;
    pairs += (p[i] == '\n' && i > 0 && p[i - 1] == '\r') ? 1 : 0;
  }
  const bool open_end = n > 0 && !IsByteBreak(p[n - 1]);
  return breaks - pairs + (open_end ? 1 : 0);
}

// The first CR or LF from p on (end when there is none); ascii tells whether every
// byte before it is below 0x80.
const unsigned char* FindBreak(const unsigned char* p, const unsigned char* end, bool& ascii) {
  uint64_t high = 0;
  for (; end - p >= 8; p += 8) {
    const uint64_t w = LoadWord(p);
    const uint64_t breaks = Breaks(w);
    if (breaks != 0) {
      const int before = std::countr_zero(breaks) / 8;  // bytes in front of the break
      high |= w & ((uint64_t{1} << (8 * before)) - 1);
      ascii = (high & kHighBits) == 0;
      return p + before;
    }
    high |= w;
  }
  unsigned tail = 0;
  for (; p != end && !IsByteBreak(*p); ++p) {
    tail |= *p;
  }
  ascii = (high & kHighBits) == 0 && tail < 0x80;
  return p;
}

// Copies pass through small local arrays in blocks of 16 code units: the compiler can
// then see that source and target do not overlap and moves whole blocks at once.
constexpr size_t kBlock = 16;

// Widens n ASCII bytes into line, which holds n code units.
void WidenAscii(const unsigned char* bytes, size_t n, std::u16string& line) {
  char16_t* out = line.data();
  size_t i = 0;
  for (; n - i >= kBlock; i += kBlock) {
    unsigned char in[kBlock];
    std::memcpy(in, bytes + i, kBlock);
    char16_t wide[kBlock];
    for (size_t k = 0; k < kBlock; ++k) {
      wide[k] = in[k];
    }
    std::memcpy(out + i, wide, sizeof wide);
  }
  for (; i < n; ++i) {
    out[i] = bytes[i];
  }
}

// Nearly every line of an exchange file is ASCII: it is widened straight into its
// string, at its exact size. Other lines go through the decoder.
std::vector<std::u16string> SplitByteLines(std::string_view bytes, ByteDecoder decode) {
  std::vector<std::u16string> lines;
  lines.reserve(CountByteLines(bytes));
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p != end) {
    bool ascii = true;
    const unsigned char* const q = FindBreak(p, end, ascii);
    if (ascii) {
      WidenAscii(p, static_cast<size_t>(q - p),
                 lines.emplace_back(static_cast<size_t>(q - p), u'\0'));
    } else {
      lines.push_back(
          decode(std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p))));
    }
    if (q == end) {
      break;
    }
    p = q + (*q == '\r' && q + 1 != end && q[1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::u16string Utf16FromBytes(std::string_view bytes, bool big_endian) {
  std::u16string text(bytes.size() / 2, u'\0');  // an odd last byte is dropped
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (char16_t& unit : text) {
    const unsigned first = *p++;
    const unsigned second = *p++;
    unit = static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
  }
  return text;
}

bool IsBreak(char16_t unit) { return unit <= u'\r' && (unit == u'\r' || unit == u'\n'); }

// The number of lines SplitLines finds, so that the list is allocated once.
size_t CountLines(std::u16string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsBreak(text[i])) {
      ++count;
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
        ++i;
      }
    }
  }
  return count + (text.empty() || IsBreak(text.back()) ? 0 : 1);
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  lines.reserve(CountLines(text));
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (!IsBreak(unit)) {
      continue;
    }
    lines.emplace_back(text.substr(start, i - start));
    if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      ++i;
    }
    start = i + 1;
  }
  if (start < text.size()) {
    lines.emplace_back(text.substr(start));
  }
  return lines;
}

// UTF-16 files are rare (the tool never writes one): they are decoded whole, then split.
std::vector<std::u16string> Utf16Lines(std::string_view bytes, bool big_endian) {
  const std::u16string text = Utf16FromBytes(bytes, big_endian);
  const size_t nul = text.find(u'\0');
  return SplitLines(std::u16string_view(text).substr(0, nul));
}

std::string_view BeforeNul(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

// ---- Encoding. ----

void AppendUtf16Bytes(std::u16string_view text, bool big_endian, std::string& out) {
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out.push_back(big_endian ? high : low);
    out.push_back(big_endian ? low : high);
  }
}

// ASCII is the same in code page 932 and UTF-8, and nearly every line the tool writes
// is ASCII (a text line has its text at the end). So the line is narrowed in place,
// and where it turns out to hold more than ASCII, only the rest from the first other
// code unit on is taken back and handed to the codec. Returns the length of that
// ASCII prefix (the whole line, CR LF appended, when it is all ASCII).
size_t AppendAsciiPrefix(std::u16string_view line, std::string& out) {
  const size_t old_size = out.size();
  const size_t n = line.size();
  out.resize(old_size + n + 2);
  char* const p = out.data() + old_size;
  char16_t high = 0;
  size_t i = 0;
  for (; n - i >= kBlock; i += kBlock) {
    char16_t wide[kBlock];
    std::memcpy(wide, line.data() + i, sizeof wide);
    char narrow[kBlock];
    for (size_t k = 0; k < kBlock; ++k) {
      high |= wide[k];
      narrow[k] = static_cast<char>(wide[k]);
    }
    std::memcpy(p + i, narrow, kBlock);
  }
  for (; i < n; ++i) {
    high |= line[i];
    p[i] = static_cast<char>(line[i]);
  }
  if (high < 0x80) {
    p[n] = '\r';
    p[n + 1] = '\n';
    return n;
  }
  size_t prefix = 0;
  while (line[prefix] < 0x80) {
    ++prefix;
  }
  out.resize(old_size + prefix);
  return prefix;
}

}  // namespace

namespace detail {

const char* FindLineBreak(const char* p, const char* end, bool& ascii) {
  const auto* const q = FindBreak(reinterpret_cast<const unsigned char*>(p),
                                  reinterpret_cast<const unsigned char*>(end), ascii);
  return p + (q - reinterpret_cast<const unsigned char*>(p));
}

std::u16string Utf16FromBytes(std::string_view bytes, bool big_endian) {
  return vesk::Utf16FromBytes(bytes, big_endian);
}

bool IsLineBreak(char16_t unit) { return IsBreak(unit); }

}  // namespace detail

std::string_view ByteOrderMark(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return kUtf8Mark;
    case TextEncoding::kUtf16LE:
      return kUtf16LEMark;
    case TextEncoding::kUtf16BE:
      return kUtf16BEMark;
    case TextEncoding::kAnsi:
      break;
  }
  return {};
}

void AppendEncodedLine(std::u16string_view line, TextEncoding encoding, std::string& out) {
  if (encoding == TextEncoding::kUtf16LE || encoding == TextEncoding::kUtf16BE) {
    AppendUtf16Bytes(line, encoding == TextEncoding::kUtf16BE, out);
    AppendUtf16Bytes(u"\r\n", encoding == TextEncoding::kUtf16BE, out);
    return;
  }
  const size_t prefix = AppendAsciiPrefix(line, out);
  if (prefix == line.size()) {
    return;
  }
  // The prefix ends before a code unit of 0x80 or more, so no surrogate pair is cut.
  const std::u16string_view rest = line.substr(prefix);
  if (encoding == TextEncoding::kUtf8) {
    out += Utf16ToUtf8(rest);
  } else {
    AppendCp932(rest, out);
  }
  out += "\r\n";
}

TextLines DecodeTextLines(std::string_view bytes) {
  TextLines result;
  if (bytes.starts_with(kUtf8Mark)) {
    result.encoding = TextEncoding::kUtf8;
    result.lines = SplitByteLines(BeforeNul(bytes.substr(kUtf8Mark.size())), Utf8ToUtf16);
  } else if (bytes.starts_with(kUtf16LEMark) || bytes.starts_with(kUtf16BEMark)) {
    const bool big_endian = bytes.starts_with(kUtf16BEMark);
    result.encoding = big_endian ? TextEncoding::kUtf16BE : TextEncoding::kUtf16LE;
    result.lines = Utf16Lines(bytes.substr(kUtf16LEMark.size()), big_endian);
  } else {
    result.lines = SplitByteLines(BeforeNul(bytes), Cp932ToUtf16);
  }
  return result;
}

std::string EncodeTextLines(TextLineList lines, size_t count, TextEncoding encoding) {
  count = std::min(count, lines.size());
  size_t units = 0;
  for (size_t i = 0; i < count; ++i) {
    units += lines[i].size() + 2;
  }
  std::string bytes(ByteOrderMark(encoding));
  bytes.reserve(bytes.size() + units);  // exact for ASCII; the codecs grow it otherwise
  for (size_t i = 0; i < count; ++i) {
    AppendEncodedLine(lines[i], encoding, bytes);
  }
  return bytes;
}

}  // namespace vesk
