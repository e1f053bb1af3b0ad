#include "exchange/tokenizer.hpp"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <emmintrin.h>  // SSE2, which every x86-64 processor has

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
size_t CopyTail(const Char* p, const Char* end, Char* out, size_t n) {
  for (; p != end; ++p) {
    if (Unit(*p) >= u' ') {
      out[n++] = *p;
    }
  }
  return n;
}

// ASCII bytes are looked at eight at a time: within a token, which is most of a line,
// a word of eight ordinary characters is copied at once. Exact for bytes below 0x80,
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

// Copies the run of ordinary bytes from p on (at most up to end) to out; returns how
// many there were. Writes up to eight bytes past them, which the caller's room holds:
// the line's length is never exceeded.
size_t CopyOrdinaryRun(const char* p, const char* end, char* out) {
  size_t done = 0;
  while (end - p >= 8) {
    uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    std::memcpy(out + done, &w, sizeof w);
    const uint64_t special = SpecialBytes(w);
    if (special != 0) {
      return done + static_cast<size_t>(std::countr_zero(special) / 8);
    }
    done += 8;
    p += 8;
  }
  return done;
}

// Where a line's bytes are spaces, and where they are otherwise special (a tab, a
// control code, a quote, an equals sign): one bit per byte, sixteen bytes at a time.
struct ByteClasses {
  uint32_t space;
  uint32_t other;
};

ByteClasses ClassifySixteen(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i space = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
  const __m128i other = _mm_or_si128(
      _mm_cmplt_epi8(v, _mm_set1_epi8(' ')),  // ASCII: no sign
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('='))));
  return {static_cast<uint32_t>(_mm_movemask_epi8(space)),
          static_cast<uint32_t>(_mm_movemask_epi8(other))};
}

// The line as Jw_cad writes most of them, tokens between single or repeated spaces
// and nothing else special: every token stands whole in
// the line, so only where each starts and ends is written, from one bit per byte.
// False, with nothing decided, for a line with a tab, a control code, a quote or an
// equals sign, or with kMaxLineTokens tokens or more: Tokenize takes those.
bool SplitAtSpaces(std::string_view line, AsciiTokens& t) {
  const size_t n = line.size();
  const size_t room = n / 2 + 2;  // the most tokens a line holds, and an empty last one
  if (t.starts.size() < room) {
    t.starts.resize(room);
    t.ends.resize(room);
  }
  uint32_t* const starts = t.starts.data();
  uint32_t* const ends = t.ends.data();
  size_t count = 0;
  size_t ended = 0;
  uint32_t carry = 0;  // 1 when the byte before the chunk is no space
  for (size_t at = 0; at < n; at += 16) {
    ByteClasses c{};
    if (n - at >= 16) {
      c = ClassifySixteen(line.data() + at);
    } else if (n >= 16) {
      // The last bytes, as the end of the line's last sixteen, followed by spaces.
      const auto kept = static_cast<unsigned>(n - at);
      c = ClassifySixteen(line.data() + n - 16);
      c.space = (c.space >> (16 - kept)) | (0xFFFFu << kept);
      c.other >>= 16 - kept;
    } else {
      // A short line ("lc1", "pl"): its bytes followed by spaces, read at once.
      char padded[16];
      std::memset(padded, ' ', sizeof padded);
      std::memcpy(padded, line.data(), n);
      c = ClassifySixteen(padded);
    }
    if (c.other != 0) {
      return false;
    }
    const uint32_t word = ~c.space & 0xFFFFu;
    const uint32_t after_word = (word << 1) | carry;  // bytes whose byte before is no space
    for (uint32_t first = word & ~after_word; first != 0; first &= first - 1) {
      starts[count++] = static_cast<uint32_t>(at) + static_cast<uint32_t>(std::countr_zero(first));
    }
    for (uint32_t last = c.space & after_word & 0xFFFFu; last != 0; last &= last - 1) {
      ends[ended++] = static_cast<uint32_t>(at) + static_cast<uint32_t>(std::countr_zero(last));
    }
    carry = word >> 15;
    if (count >= static_cast<size_t>(kMaxLineTokens)) {
      return false;
    }
  }
  if (ended < count) {
    ends[ended] = static_cast<uint32_t>(n);  // a token up to the line's last byte
  }
  if (count == 0 || line.back() == ' ') {
    starts[count] = static_cast<uint32_t>(n);  // the empty token after a trailing blank
    ends[count] = static_cast<uint32_t>(n);
    ++count;
  }
  t.text = line;
  t.count = static_cast<int32_t>(count);
  return true;
}

// Written through a raw pointer into a buffer sized once for the whole line: the
// reader runs this for every line of files with a million entities, and a push_back
// per character cost as much as decoding the file. Char is char16_t, or char for a
// line of ASCII bytes, which are those code units and stay bytes in the tokens.
template <typename Char>
int32_t Tokenize(std::basic_string_view<Char> line, std::basic_string<Char>& chars,
                 std::vector<uint32_t>& ends) {
  ends.clear();
  if (chars.size() < line.size()) {
    chars.resize(line.size());  // no token can be longer than the line
  }
  Char* const out = chars.data();
  size_t n = 0;
  size_t token_start = 0;
  const Char* p = line.data();
  const Char* const end = p + line.size();
  for (; p != end; ++p) {
    if constexpr (std::is_same_v<Char, char>) {
      const size_t run = CopyOrdinaryRun(p, end, out + n);
      n += run;
      p += run;
      if (p == end) {
        break;
      }
    }
    const char16_t c = Unit(*p);
    if (c > u' ' && c != u'"' && c != u'=') {
      out[n++] = *p;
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
        out[n++] = *p;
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

int32_t TokenizeAsciiLine(std::string_view line, AsciiTokens& tokens) {
  if (SplitAtSpaces(line, tokens)) {
    return tokens.count;
  }
  const int32_t a = Tokenize(line, tokens.chars, tokens.ends);
  tokens.starts.resize(tokens.ends.size());
  for (size_t i = 0; i < tokens.ends.size(); ++i) {
    tokens.starts[i] = i == 0 ? 0 : tokens.ends[i - 1];
  }
  tokens.text = tokens.chars;
  tokens.count = a;
  return a;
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
