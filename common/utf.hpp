// UTF-8 <-> UTF-16. Ill-formed input never fails: it becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);

}  // namespace vesk
