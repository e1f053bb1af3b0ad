/*
 * Assembles command text in place: StartCommandLine resets the shared buffer to a keyword, and the
 * Append functions add numbers at its end.
 */
#include "exchange/command_line.hpp"

#include <charconv>

#include "common/numbers.hpp"

namespace vesk::detail {
namespace {

void AppendAscii(std::u16string& line, const char* first, const char* last) {
  for (; first != last; ++first) {
    line.push_back(static_cast<char16_t>(*first));
  }
}

}  // namespace

std::u16string& StartCommandLine(std::u16string_view keyword) {
  thread_local std::u16string line;
  line.assign(keyword);
  return line;
}

void AppendInt(std::u16string& line, int32_t value) {
  // The longest value, -2147483648, takes 11 characters, so to_chars always has room.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  AppendAscii(line, digits, end);
}

void AppendHex(std::u16string& line, int32_t value) {
  char digits[8];
  char* first = digits + sizeof digits;
  // Unsigned, so the shift brings in zeros and a negative value ends after eight digits.
  uint32_t bits = static_cast<uint32_t>(value);
  // Digits come lowest first and fill the buffer from its end; testing afterwards lets 0 give one
  // digit.
  do {
    *--first = "0123456789ABCDEF"[bits & 0xFu];
    bits >>= 4;
  } while (bits != 0);
  AppendAscii(line, first, digits + sizeof digits);
}

void AppendReals(std::u16string& line, std::initializer_list<double> values) {
  for (const double v : values) {
    if (!line.empty()) {
      line.push_back(u' ');
    }
    AppendFloatText(line, v);
  }
}

}  // namespace vesk::detail
