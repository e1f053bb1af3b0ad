/*
 * Routes the program's global operator new and delete through malloc and free, with one counter in
 * front of each allocation. A test arms the counter, runs an operation, then disarms it to read
 * the result. The state is process-wide, so allocations from any thread count while armed, and
 * spans cannot nest.
 */
#include "allocation_faults.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

#ifdef _WIN32
#include <malloc.h>
#endif

namespace vesk::testing {
namespace {

std::atomic<bool> g_armed{false};
std::atomic<int64_t> g_made{0};
std::atomic<int64_t> g_fail_at{0};
std::atomic<bool> g_failed{false};

// Counts the allocation and throws when it is the one to fail.
void Count() {
  if (g_armed.load(std::memory_order_relaxed)) {
    // Numbers start at 1, so a fail_at of 0 never matches. With 3, the third allocation throws and
    // the fourth succeeds again.
    const int64_t n = ++g_made;
    if (n == g_fail_at.load(std::memory_order_relaxed)) {
      g_failed = true;
      throw std::bad_alloc();
    }
  }
}

void* Allocate(std::size_t size) {
  Count();
  // malloc(0) may return null, which would look like exhausted memory here.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count();
  const auto a = static_cast<std::size_t>(alignment);
  // Rounds up to a multiple of the alignment, which aligned_alloc may require: 100 bytes at 64
  // become 128.
  const std::size_t rounded = (size + a - 1) / a * a;
#ifdef _WIN32
  void* p = _aligned_malloc(rounded == 0 ? a : rounded, a);
#else
  void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded);
#endif
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}

// Memory from _aligned_malloc must go back through _aligned_free, not free.
void FreeAligned(void* p) noexcept {
#ifdef _WIN32
  _aligned_free(p);
#else
  std::free(p);
#endif
}

}  // namespace

void ArmAllocationFault(int64_t fail_at) {
  g_made = 0;
  g_failed = false;
  g_fail_at = fail_at;
  // Armed last, so counting starts from the values reset above.
  g_armed = true;
}

AllocationCount DisarmAllocationFault() {
  g_armed = false;
  return {g_made.load(), g_failed.load()};
}

}  // namespace vesk::testing

// The replacements. The standard library's other forms (nothrow, and the sized
// deletes) call these. The over-aligned forms are the output's huge-page blocks.
void* operator new(std::size_t size) { return vesk::testing::Allocate(size); }
void* operator new[](std::size_t size) { return vesk::testing::Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t size, std::align_val_t a) {
  return vesk::testing::AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return vesk::testing::AllocateAligned(size, a);
}
void operator delete(void* p, std::align_val_t) noexcept { vesk::testing::FreeAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { vesk::testing::FreeAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  vesk::testing::FreeAligned(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  vesk::testing::FreeAligned(p);
}
