// The exchange object's arrays grow in blocks of 1000 entries, so their observable
// lengths are 1000, 2000, ... once they hold anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesk::detail {

// Call after raising a count to new_count: when new_count leaves remainder 1 on
// division by 1000 the array is resized to new_count + 999 entries (existing kept,
// new slots zero). std::vector's own capacity still grows geometrically, so an
// append stays amortised O(1).
template <typename T>
void GrowForCount(std::vector<T>& v, int32_t new_count) {
  if (new_count % 1000 == 1) {
    v.resize(static_cast<size_t>(new_count) + 999);
  }
}

}  // namespace vesk::detail
