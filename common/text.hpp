// Text helpers. Texts are UTF-16 code units; every index and count is 0-based and
// counts code units (a character outside the BMP counts 2).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// "1" for true, "0" for false.
std::u16string BoolToText(bool flag);

// Number of code units.
int32_t TextLen(std::u16string_view s);

// The code unit at index as a one-unit text; the empty text outside 0 .. length-1.
std::u16string CharAt(std::u16string_view s, int32_t index);

// 0-based index of the first occurrence of sub in s; -1 when absent, when sub is
// empty or when s is empty. The text searched for comes first.
int32_t PosFrom0(std::u16string_view sub, std::u16string_view s);

// The code units from index to the end; index <= 0 gives all, index >= length "".
std::u16string SubstrFrom(std::u16string_view s, int32_t index);

// Up to count code units from index; a negative index counts as 0, a negative
// count or an index at or past the end gives "".
std::u16string Substr(std::u16string_view s, int32_t index, int32_t count);

// s without any U+3000, U+0020 or code unit below U+0020, wherever they stand.
std::u16string StripSpaces(std::u16string_view s);

// True for U+0020..U+007E and U+FF61..U+FF9F; false for "" and everything else.
bool IsHalfWidth(std::u16string_view ch);

// 1 for a high surrogate first code unit, 2 for a low one, 0 otherwise (and for "").
int32_t SurrogateKind(std::u16string_view ch);

}  // namespace vesk
