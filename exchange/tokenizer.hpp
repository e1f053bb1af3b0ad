// Cutting one line of the exchange file into tokens.
//
// Until the first double quote or equals sign a line is split at spaces and tabs;
// from there on the rest of the line (the quoted tail) is one token, spaces
// included, which is how Jw_cad passes file names, texts and font names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Jw_cad's lines never come near this; the excess of a longer line is ignored.
inline constexpr int32_t kMaxLineTokens = 400;

// Splits line into tokens and returns their count a (1 to kMaxLineTokens).
//
// Splitting mode: a double quote ends it and is dropped, an equals sign ends it and
// is kept; a space or tab closes the current token unless it is still empty (so runs
// of blanks give no empty tokens); other code units below U+0020 are dropped. After
// splitting mode every code unit from U+0020 up goes into the current token. A line
// that ends with a blank counts its empty last token: "hk 2 " gives a = 3, and a
// blank line gives a = 1 with an empty token 0.
//
// The characters of all tokens go back to back at the start of chars, and the end
// offset of token i into ends[i]. Both are scratch storage: chars only ever grows
// (what stands after the last token means nothing), ends is cleared first, so a
// caller that keeps them from line to line allocates nothing once they have grown.
int32_t TokenizeLine(std::u16string_view line, std::u16string& chars, std::vector<uint32_t>& ends);

// The tokens of a line of bytes below 0x80, which are those code units, as
// TokenizeLine splits it, kept as bytes (the numbers among them are read from the
// bytes). Token i is text.substr(starts[i], ends[i] - starts[i]). Where every token
// stands whole in the line, as in the lines Jw_cad writes (blanks between tokens and
// nothing else special), text is the line itself and nothing is copied; else the
// tokens are put together in chars as TokenizeLine does, and text is chars. The
// vectors and chars are scratch storage, longer than count, reused from line to line.
struct AsciiTokens {
  std::string_view text;
  std::string chars;
  std::vector<uint32_t> starts;
  std::vector<uint32_t> ends;
  int32_t count = 0;
  // Token i; "" for i outside 0 .. count-1. Inline: the reader asks for every number.
  std::string_view operator[](int32_t i) const {
    if (i < 0 || i >= count) {
      return {};
    }
    const auto k = static_cast<size_t>(i);
    return text.substr(starts[k], ends[k] - starts[k]);
  }
};

// Splits line into tokens and returns their count (1 to kMaxLineTokens). The tokens
// may point into line, which must outlive their use.
int32_t TokenizeAsciiLine(std::string_view line, AsciiTokens& tokens);

// Token i of a line split by TokenizeLine; "" for i outside 0 .. a-1.
std::u16string_view TokenAt(const std::u16string& chars, const std::vector<uint32_t>& ends,
                            int32_t i);

}  // namespace vesk
