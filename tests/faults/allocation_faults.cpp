#include "allocation_faults.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace vesk::testing {
namespace {

std::atomic<bool> g_armed{false};
std::atomic<int64_t> g_made{0};
std::atomic<int64_t> g_fail_at{0};
std::atomic<bool> g_failed{false};

void* Allocate(std::size_t size) {
  if (g_armed.load(std::memory_order_relaxed)) {
    const int64_t n = ++g_made;
    if (n == g_fail_at.load(std::memory_order_relaxed)) {
      g_failed = true;
      throw std::bad_alloc();
    }
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}

}  // namespace

void ArmAllocationFault(int64_t fail_at) {
  g_made = 0;
  g_failed = false;
  g_fail_at = fail_at;
  g_armed = true;
}

AllocationCount DisarmAllocationFault() {
  g_armed = false;
  return {g_made.load(), g_failed.load()};
}

}  // namespace vesk::testing

// The replacements. The standard library's other forms (nothrow, and the sized
// deletes) call these; over-aligned allocations keep their own and are not counted,
// as nothing in the tool asks for them.
void* operator new(std::size_t size) { return vesk::testing::Allocate(size); }
void* operator new[](std::size_t size) { return vesk::testing::Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
