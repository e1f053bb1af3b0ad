// Code page 932, the Japanese ANSI code page of Windows, from our own table: the same
// bytes give the same text on Windows and Linux, whatever the machine's locale.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// Decodes code page 932 bytes as Windows does and never fails. Bytes 00-7F are ASCII,
// A1-DF half-width katakana, 80 U+0080, A0 U+F8F0, FD-FF U+F8F1-U+F8F3; a double-byte
// code of the user-defined area (lead bytes F0-F9) gives U+E000-U+E757 in code order.
// A double-byte code without a character gives one U+FFFD; so does a lead byte that
// is last or followed by a byte that cannot trail, and that byte is then read anew:
// "\x81\r\n" gives U+FFFD, CR, LF.
std::u16string Cp932ToUtf16(std::string_view bytes);
// The same into text, which it replaces: a reader that decodes line after line into
// one string allocates only while the lines grow longer.
void Cp932ToUtf16(std::string_view bytes, std::u16string& text);

// Appends the code page 932 bytes of text to out. A character with several codes gets
// the one Windows writes: JIS X 0208 first, then NEC row 13 (87xx), then the IBM
// extension (FA-FC), never the NEC-selected IBM codes (ED, EE). A character without an
// exact code, a lone surrogate, and a surrogate pair each become one "?"; no best-fit
// guess is made (é is "?", not "e").
void AppendCp932(std::u16string_view text, std::string& out);

// The code page 932 bytes of text, as AppendCp932 writes them.
std::string Utf16ToCp932(std::u16string_view text);

}  // namespace vesk
