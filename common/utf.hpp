// UTF-8 <-> UTF-16. Ill-formed input never fails: it becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

std::u16string Utf8ToUtf16(std::string_view s);
// The same into out, which it replaces: a reader that decodes line after line into
// one string allocates only while the lines grow longer.
void Utf8ToUtf16(std::string_view s, std::u16string& out);
std::string Utf16ToUtf8(std::u16string_view s);

}  // namespace vesk
