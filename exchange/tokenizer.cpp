#include "exchange/tokenizer.hpp"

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
