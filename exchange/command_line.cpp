/*
 * Writes integers as ASCII into the caller's room, unterminated, and returns the end for the next
 * write.
 */
#include "exchange/command_line.hpp"

#include <bit>
#include <charconv>

namespace vesk::detail {

char* WriteInt(char* out, int32_t value) {
  return std::to_chars(out, out + 11, value).ptr;  // "-2147483648"
}

char* WriteHex(char* out, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  // Rounds up to whole digits: 16 has 5 bits, (5 + 3) / 4 = 2.
  const int digits = bits == 0 ? 1 : (32 - std::countl_zero(bits) + 3) / 4;
  for (int i = digits; i-- > 0;) {
    out[i] = "0123456789ABCDEF"[bits & 0xFu];
    bits >>= 4;
  }
  return out + digits;
}

}  // namespace vesk::detail
