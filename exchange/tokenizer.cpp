#include "exchange/tokenizer.hpp"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vesk {

namespace {

// The code unit of c: a char is taken as an unsigned byte.
template <typename Char>
char16_t Unit(Char c) {
  return static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(c));
}

// Writes the quoted tail from p to end at out[n]: everything from U+0020 up, blanks
// and quotes included. Returns the new length.
template <typename Char>
size_t CopyTail(const Char* p, const Char* end, char16_t* out, size_t n) {
  for (; p != end; ++p) {
    if (Unit(*p) >= u' ') {
      out[n++] = Unit(*p);
    }
  }
  return n;
}

// ASCII bytes are looked at eight at a time: within a token, which is most of a line,
// a word of eight ordinary characters is widened at once. Exact for bytes below 0x80,
// which TokenizeAsciiLine is only given: no sum below carries out of its byte.
static_assert(std::endian::native == std::endian::little, "byte k of a word is bits 8k to 8k+7");

constexpr uint64_t kEveryByte = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;

// The high bit of each byte that ends an ordinary run: up to U+0020 (blanks and
// control codes), a double quote, an equals sign.
uint64_t SpecialBytes(uint64_t w) {
  const uint64_t above_blank = w + kEveryByte * (0x80 - 0x21);
  const uint64_t not_quote = (w ^ (kEveryByte * '"')) + kEveryByte * 0x7F;
  const uint64_t not_equals = (w ^ (kEveryByte * '=')) + kEveryByte * 0x7F;
  return ~(above_blank & not_quote & not_equals) & kHighBits;
}

// Widens the run of ordinary bytes from p on (at most up to end) into out; returns how
// many there were. Writes up to eight code units past them, which the caller's room
// holds: the line's length is never exceeded.
size_t WidenOrdinaryRun(const char* p, const char* end, char16_t* out) {
  size_t done = 0;
  while (end - p >= 8) {
    uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    char16_t wide[8];
    for (size_t k = 0; k < 8; ++k) {
      wide[k] = static_cast<char16_t>((w >> (8 * k)) & 0xFF);
    }
    std::memcpy(out + done, wide, sizeof wide);
    const uint64_t special = SpecialBytes(w);
    if (special != 0) {
      return done + static_cast<size_t>(std::countr_zero(special) / 8);
    }
    done += 8;
    p += 8;
  }
  return done;
}

// Written through a raw pointer into a buffer sized once for the whole line: the
// reader runs this for every line of files with a million entities, and a push_back
// per character cost as much as decoding the file. Char is char16_t, or char for a
// line of ASCII bytes, which are those code units.
template <typename Char>
int32_t Tokenize(std::basic_string_view<Char> line, std::u16string& chars,
                 std::vector<uint32_t>& ends) {
  ends.clear();
  if (chars.size() < line.size()) {
    chars.resize(line.size());  // no token can be longer than the line
  }
  char16_t* const out = chars.data();
  size_t n = 0;
  size_t token_start = 0;
  const Char* p = line.data();
  const Char* const end = p + line.size();
  for (; p != end; ++p) {
    if constexpr (std::is_same_v<Char, char>) {
      const size_t run = WidenOrdinaryRun(p, end, out + n);
      n += run;
      p += run;
      if (p == end) {
        break;
      }
    }
    const char16_t c = Unit(*p);
    if (c > u' ' && c != u'"' && c != u'=') {
      out[n++] = c;
    } else if (c == u' ' || c == u'\t') {
      if (n > token_start) {
        ends.push_back(static_cast<uint32_t>(n));
        token_start = n;
        if (ends.size() == static_cast<size_t>(kMaxLineTokens)) {
          return kMaxLineTokens;  // a further token would be the 401st: ignore the rest
        }
      }
    } else if (c == u'"' || c == u'=') {
      if (c == u'=') {
        out[n++] = c;
      }
      n = CopyTail(p + 1, end, out, n);
      break;
    }
    // Other code units below U+0020 are dropped.
  }
  ends.push_back(static_cast<uint32_t>(n));
  return static_cast<int32_t>(ends.size());
}

}  // namespace

int32_t TokenizeLine(std::u16string_view line, std::u16string& chars, std::vector<uint32_t>& ends) {
  return Tokenize(line, chars, ends);
}

int32_t TokenizeAsciiLine(std::string_view line, std::u16string& chars,
                          std::vector<uint32_t>& ends) {
  return Tokenize(line, chars, ends);
}

std::u16string_view TokenAt(const std::u16string& chars, const std::vector<uint32_t>& ends,
                            int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= ends.size()) {
    return {};
  }
  const uint32_t begin = i == 0 ? 0 : ends[static_cast<size_t>(i) - 1];
  return std::u16string_view(chars).substr(begin, ends[static_cast<size_t>(i)] - begin);
}

}  // namespace vesk
