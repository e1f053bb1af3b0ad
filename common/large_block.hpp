// Memory for the large byte blocks of an output: a block of kHugePageBytes lies on a
// boundary of its size and, on Linux, asks for a transparent huge page, so that
// filling it takes one page fault instead of 512. Writing tens of megabytes into
// fresh memory otherwise spends a fifth of its time in the kernel's page faults.
// Smaller blocks are plain arrays. The bytes are not initialised.
#pragma once

#include <cstddef>
#include <memory>

namespace vesk {

// The size of an x86-64 huge page, and of the largest blocks of an output.
inline constexpr size_t kHugePageBytes = size_t{2} << 20;

// Gives a block back as it was allocated.
struct LargeBlockDelete {
  bool aligned = false;
  void operator()(char* bytes) const noexcept;
};

using LargeBlock = std::unique_ptr<char[], LargeBlockDelete>;

// A block of n bytes; one of kHugePageBytes on a boundary of its size. Throws
// std::bad_alloc when memory runs out.
LargeBlock AllocateBlock(size_t n);

}  // namespace vesk
