// Windows colour values.
#pragma once

#include <cstdint>

namespace vesk {

// r + g * 256 + b * 65536 in 32-bit arithmetic, no masking or clamping:
// MakeRGB(255, 128, 0) gives 33023.
constexpr int32_t MakeRGB(int32_t r, int32_t g, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u +
                              static_cast<uint32_t>(b) * 65536u);
}

}  // namespace vesk
