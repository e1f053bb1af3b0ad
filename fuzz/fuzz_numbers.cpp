// Any UTF-16 text through the number parsers, and every double through FloatToText
// and back: the parsers never crash, and a rendered number always reads back within
// the 15-digit rounding, its bytes for a command line are the same characters, and
// the fast digits are those std::to_chars gives for the same rounding. The input's
// bytes themselves through the parsers of bytes give, bit for bit, what the parsers
// of code units give for those bytes as code units (the exchange reader reads its
// ASCII lines so).
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/numbers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  std::memcpy(text.data(), data, text.size() * 2);
  (void)vesk::TextToInt(text);
  (void)vesk::TextToFloat(text);

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string units(data, data + size);  // each byte the code unit of its value
  if (vesk::TextToInt(bytes) != vesk::TextToInt(units)) {
    std::abort();
  }
  if (std::bit_cast<uint64_t>(vesk::TextToFloat(bytes)) !=
      std::bit_cast<uint64_t>(vesk::TextToFloat(units))) {
    std::abort();
  }

  if (size >= 8) {
    double v;
    std::memcpy(&v, data, 8);
    // The bytes the command lines are built of hold the same characters, NAN and INF too.
    std::string line_bytes;
    vesk::AppendFloatText(line_bytes, v);
    const std::u16string text = vesk::FloatToText(v);
    if (std::u16string(line_bytes.begin(), line_bytes.end()) != text) {
      std::abort();
    }
    if (text != vesk::detail::FloatToTextByToChars(v)) {
      std::abort();
    }
    // Whole numbers take a path of their own: the integer part of v, too.
    if (std::isfinite(v) &&
        vesk::FloatToText(std::trunc(v)) != vesk::detail::FloatToTextByToChars(std::trunc(v))) {
      std::abort();
    }
    // The same bits moved into the everyday range, 2^-27 .. 2^50, where the integer
    // rounding's table of binary exponents decides: random doubles rarely land there.
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    const uint64_t biased = 1023 - 27 + ((bits >> 52) & 0x7FF) % 78;
    const double everyday = std::bit_cast<double>((bits & 0x800FFFFFFFFFFFFF) | biased << 52);
    if (vesk::FloatToText(everyday) != vesk::detail::FloatToTextByToChars(everyday)) {
      std::abort();
    }
    // In place, as the command lines write it: the same text, within the room.
    char room[vesk::kFloatTextRoom + 1];
    room[vesk::kFloatTextRoom] = 'x';
    const char* const end = vesk::WriteFloatText(room, v);
    if (std::string(room, static_cast<size_t>(end - room)) != line_bytes ||
        room[vesk::kFloatTextRoom] != 'x') {
      std::abort();
    }
    if (std::isfinite(v)) {
      const double back = vesk::TextToFloat(vesk::FloatToText(v));
      const double tolerance = std::fabs(v) * 1e-14;
      if (!(std::fabs(back - v) <= tolerance) && !(std::fabs(v) < 1e-300)) {
        std::abort();
      }
    }
    int32_t n;
    std::memcpy(&n, data, 4);
    if (vesk::TextToInt(vesk::IntToText(n)) != n) {
      std::abort();
    }
  }
  return 0;
}
