// The exchange object's arrays grow in blocks of 1000 entries, so their observable
// lengths are 1000, 2000, ... once they hold anything.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vesk::detail {

// Call after raising a count to new_count: when new_count leaves remainder 1 on
// division by 1000 the array (a BlockArray, whose blocks are the same 1000 entries,
// or a std::vector) is resized to new_count + 999 entries (existing kept, new slots
// zero).
template <typename List>
void GrowForCount(List& list, int32_t new_count) {
  if (new_count % 1000 == 1) {
    list.resize(static_cast<size_t>(new_count) + 999);
  }
}

}  // namespace vesk::detail
