// The codec of the text files, a line at a time: what the save needs to encode a file
// in pieces rather than whole (DecodeTextLines and EncodeTextLines in textfile.hpp are
// the codec's public face). Internal to common/.
#pragma once

#include <string>
#include <string_view>

#include "common/textfile.hpp"

namespace vesk::detail {

// The bytes a file in this encoding starts with: EF BB BF for UTF-8, FF FE and FE FF
// for UTF-16, none for code page 932.
std::string_view ByteOrderMark(TextEncoding encoding);

// Appends the line's bytes and CR LF to out: "寸法" in code page 932 gives
// 90 A1 96 40 0D 0A; what code page 932 cannot hold becomes "?".
void AppendEncodedLine(std::u16string_view line, TextEncoding encoding, std::string& out);

}  // namespace vesk::detail
