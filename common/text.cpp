#include "common/text.hpp"

namespace vesk {

std::u16string BoolToText(bool flag) { return flag ? u"1" : u"0"; }

int32_t TextLen(std::u16string_view s) { return static_cast<int32_t>(s.size()); }

std::u16string CharAt(std::u16string_view s, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= s.size()) {
    return {};
  }
  return std::u16string(1, s[static_cast<size_t>(index)]);
}

int32_t PosFrom0(std::u16string_view sub, std::u16string_view s) {
  // std::u16string_view::find finds the empty text at 0; callers treat an empty
  // search text as "not there".
  if (sub.empty() || s.empty()) {
    return -1;
  }
  const size_t at = s.find(sub);
  return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

std::u16string SubstrFrom(std::u16string_view s, int32_t index) {
  if (index <= 0) {
    return std::u16string(s);
  }
  if (static_cast<size_t>(index) >= s.size()) {
    return {};
  }
  return std::u16string(s.substr(static_cast<size_t>(index)));
}

std::u16string Substr(std::u16string_view s, int32_t index, int32_t count) {
  if (count < 0) {
    return {};
  }
  const size_t from = index < 0 ? 0 : static_cast<size_t>(index);
  if (from >= s.size()) {
    return {};
  }
  return std::u16string(s.substr(from, static_cast<size_t>(count)));
}

std::u16string StripSpaces(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (const char16_t c : s) {
    if (c != u'\u3000' && c != u' ' && c >= 0x20) {
      out += c;
    }
  }
  return out;
}

bool IsHalfWidth(std::u16string_view ch) {
  // Compared as texts, not as code points: a longer text counts by its first unit
  // unless it starts with a bound itself ("~x" is past "~").
  return (ch >= u" " && ch <= u"~") || (ch >= u"\uFF61" && ch <= u"\uFF9F");
}

int32_t SurrogateKind(std::u16string_view ch) {
  if (ch.empty()) {
    return 0;
  }
  const char16_t c = ch.front();
  if (c >= 0xD800 && c <= 0xDBFF) {
    return 1;
  }
  if (c >= 0xDC00 && c <= 0xDFFF) {
    return 2;
  }
  return 0;
}

}  // namespace vesk
