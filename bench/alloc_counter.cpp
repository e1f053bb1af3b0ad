/*
 * Replaces the global new and delete so that a benchmark can read how many heap bytes are in use
 * and their peak. Allocate adds each requested size to the shared counters and Release subtracts
 * it again; header bytes are not counted.
 */
#include "bench/alloc_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_in_use{0};
std::atomic<size_t> g_peak{0};

// Each block carries its size in a header so that delete can subtract it.
constexpr size_t kHeader = alignof(std::max_align_t);

void* Allocate(size_t n) {
  void* raw = std::malloc(n + kHeader);
  if (!raw) {
    throw std::bad_alloc();
  }
  *static_cast<size_t*>(raw) = n;
  // fetch_add returns the old total, hence the added n: 100 in use plus 50 gives 150. A failed
  // exchange reloads peak, so the loop stops once another thread has stored a higher one.
  const size_t now = g_in_use.fetch_add(n) + n;
  size_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return static_cast<char*>(raw) + kHeader;
}

void Release(void* p) noexcept {
  if (!p) {
    return;
  }
  void* raw = static_cast<char*>(p) - kHeader;
  g_in_use.fetch_sub(*static_cast<size_t*>(raw));
  std::free(raw);
}

}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

namespace vesk::bench {

size_t HeapInUse() { return g_in_use.load(); }
size_t HeapPeak() { return g_peak.load(); }
// Starts a new measurement: the peak falls to what is still allocated, not to zero.
void ResetHeapPeak() { g_peak.store(g_in_use.load()); }

}  // namespace vesk::bench
