// BlockArray: the storage of the exchange object's entity arrays. Its entries stand in
// blocks of 1000 that never move once allocated: growing the array allocates the blocks
// it lacks and leaves every entry it holds where it is. A std::vector would copy all it
// holds at each of its geometric reallocations, and touching the doubled copies costs
// more page faults than the reading itself (a sixth of a read of 10^5 entities).
//
// It offers what the callers of the arrays use: size() and resize() as a std::vector's
// (the block rule of block_growth.hpp picks the lengths), capacity() (0 once released),
// operator[], clear() and release().
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace vesk {

template <typename T>
class BlockArray {
 public:
  static constexpr size_t kBlockEntries = 1000;

  BlockArray() = default;

  size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  // The entries the allocated blocks hold.
  size_t capacity() const noexcept { return blocks_.size() * kBlockEntries; }

  T& operator[](size_t i) noexcept { return blocks_[i / kBlockEntries][i % kBlockEntries]; }
  const T& operator[](size_t i) const noexcept {
    return blocks_[i / kBlockEntries][i % kBlockEntries];
  }

  // Makes the length n, as std::vector::resize: entries past the old length are fresh
  // (value-initialised) records, entries past n are dropped (reset, their block kept).
  // Out of memory throws std::bad_alloc with the length and every entry unchanged; a
  // block allocated before the failure stays as spare capacity.
  void resize(size_t n) {
    const size_t blocks = (n + kBlockEntries - 1) / kBlockEntries;
    if (blocks > blocks_.size()) {
      AddBlocks(blocks);
    }
    // Every entry past the length is fresh, so that growing needs no reset.
    for (size_t i = n; i < size_; ++i) {
      (*this)[i] = T{};
    }
    size_ = n;
  }

  // Length 0; the blocks are kept for the next use.
  void clear() noexcept { resize(0); }

  // Length 0 and every block given back.
  void release() noexcept {
    std::vector<std::unique_ptr<T[]>>().swap(blocks_);
    size_ = 0;
  }

 private:
  // The table of blocks grows geometrically: only pointers move, never an entry.
  void AddBlocks(size_t blocks) {
    if (blocks > blocks_.capacity()) {
      blocks_.reserve(std::max(blocks, 2 * blocks_.capacity()));
    }
    while (blocks_.size() < blocks) {
      blocks_.push_back(std::make_unique<T[]>(kBlockEntries));  // no reallocation: reserved
    }
  }

  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
};

}  // namespace vesk
