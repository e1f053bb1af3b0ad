#include "exchange/command_line.hpp"

#include <charconv>

#include "common/numbers.hpp"

namespace vesk::detail {

std::string& StartCommandLine(std::string_view keyword) {
  thread_local std::string line;
  line.assign(keyword);
  return line;
}

void AppendInt(std::string& line, int32_t value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  line.append(digits, end);
}

void AppendHex(std::string& line, int32_t value) {
  char digits[8];
  char* first = digits + sizeof digits;
  uint32_t bits = static_cast<uint32_t>(value);
  do {
    *--first = "0123456789ABCDEF"[bits & 0xFu];
    bits >>= 4;
  } while (bits != 0);
  line.append(first, digits + sizeof digits);
}

void AppendReals(std::string& line, std::initializer_list<double> values) {
  for (const double v : values) {
    if (!line.empty()) {
      line.push_back(' ');
    }
    AppendFloatText(line, v);
  }
}

}  // namespace vesk::detail
