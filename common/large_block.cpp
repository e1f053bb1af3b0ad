#include "common/large_block.hpp"

#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace vesk {

void LargeBlockDelete::operator()(char* bytes) const noexcept {
  if (aligned) {
    ::operator delete[](bytes, std::align_val_t{kHugePageBytes});
  } else {
    delete[] bytes;
  }
}

LargeBlock AllocateBlock(size_t n) {
  if (n != kHugePageBytes) {
    return LargeBlock(new char[n]);
  }
  auto* bytes = static_cast<char*>(::operator new[](n, std::align_val_t{kHugePageBytes}));
#ifdef __linux__
  // Only a hint: where huge pages are off, the block works the same with small ones.
  madvise(bytes, n, MADV_HUGEPAGE);
#endif
  return LargeBlock(bytes, LargeBlockDelete{true});
}

}  // namespace vesk
