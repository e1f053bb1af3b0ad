// The codec of the text files: a file's bytes to lines and back (DecodeTextLines,
// EncodeTextLines), and a line at a time, what a file encoded in pieces rather than whole
// needs; in detail (internal to common/) what the line cursor shares with the decoder.
#pragma once

#include <string>
#include <string_view>

#include "common/text_lines.hpp"

namespace vesk {

// The lines of a file's bytes, as LoadTextLines takes them: "a\r\n" is one line,
// "a\r\nb" two, "\r\n" one empty line, "" none. Ill-formed UTF-8 becomes U+FFFD; the
// last byte of a UTF-16 file of odd length is ignored.
TextLines DecodeTextLines(std::string_view bytes);

// The bytes SaveTextLines writes: the encoding's byte-order mark (none for kAnsi),
// then lines[0 .. count-1] (count is capped at lines.size()), each followed by CR LF.
std::string EncodeTextLines(TextLineList lines, size_t count, TextEncoding encoding);

// The bytes a file in this encoding starts with: EF BB BF for UTF-8, FF FE and FE FF
// for UTF-16, none for code page 932.
std::string_view ByteOrderMark(TextEncoding encoding);

// Appends the line's bytes and CR LF to out: "寸法" in code page 932 gives
// 90 A1 96 40 0D 0A; what code page 932 cannot hold becomes "?". What a file encoded
// a line at a time (the save, the exchange file's output buffer) is made of.
void AppendEncodedLine(std::u16string_view line, TextEncoding encoding, std::string& out);

}  // namespace vesk

namespace vesk::detail {

// The first CR or LF from p on (end when there is none); ascii tells whether every
// byte before it is below 0x80. For code page 932 and UTF-8, whose characters never
// hold those bytes: their lines can be found on the bytes before they are decoded.
const char* FindLineBreak(const char* p, const char* end, bool& ascii);

// The code units of UTF-16 bytes after their mark; an odd last byte is dropped.
std::u16string Utf16FromBytes(std::string_view bytes, bool big_endian);

// Whether a code unit ends a line: CR or LF.
bool IsLineBreak(char16_t unit);

}  // namespace vesk::detail
