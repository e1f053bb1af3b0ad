#include "bench/alloc_counter.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

std::atomic<size_t> g_in_use{0};
std::atomic<size_t> g_peak{0};

// n bytes more in use; the peak follows.
void Add(size_t n) {
  const size_t now = g_in_use.fetch_add(n) + n;
  size_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

// Each block carries its size in a header so that delete can subtract it.
constexpr size_t kHeader = alignof(std::max_align_t);

void* Allocate(size_t n) {
  void* raw = std::malloc(n + kHeader);
  if (!raw) {
    throw std::bad_alloc();
  }
  *static_cast<size_t*>(raw) = n;
  Add(n);
  return static_cast<char*>(raw) + kHeader;
}

// The over-aligned blocks alive (the output's huge pages: a few dozen), with the size
// each was asked for: a header before such a block would cost a whole alignment, and
// the C library's usable size may be twice the size asked for.
struct AlignedBlock {
  void* p = nullptr;
  size_t n = 0;
};
std::mutex g_aligned_mutex;
std::array<AlignedBlock, 4096> g_aligned;

void* AllocateAligned(size_t n, std::align_val_t alignment) {
  const auto a = static_cast<size_t>(alignment);
  void* p = std::aligned_alloc(a, (n + a - 1) / a * a);
  if (!p) {
    throw std::bad_alloc();
  }
  const std::lock_guard<std::mutex> lock(g_aligned_mutex);
  const auto free_slot =
      std::find_if(g_aligned.begin(), g_aligned.end(), [](const AlignedBlock& b) { return !b.p; });
  if (free_slot == g_aligned.end()) {
    std::abort();  // more than 8 GiB in huge pages: not a benchmark of ours
  }
  *free_slot = {p, n};
  Add(n);
  return p;
}

void ReleaseAligned(void* p) noexcept {
  if (!p) {
    return;
  }
  const std::lock_guard<std::mutex> lock(g_aligned_mutex);
  const auto slot = std::find_if(g_aligned.begin(), g_aligned.end(),
                                 [p](const AlignedBlock& b) { return b.p == p; });
  if (slot != g_aligned.end()) {
    g_in_use.fetch_sub(slot->n);
    *slot = {};
  }
  std::free(p);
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
void* operator new(size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p, std::align_val_t) noexcept { ReleaseAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { ReleaseAligned(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { ReleaseAligned(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { ReleaseAligned(p); }

namespace vesk::bench {

size_t HeapInUse() { return g_in_use.load(); }
size_t HeapPeak() { return g_peak.load(); }
// Starts a new measurement: the peak falls to what is still allocated, not to zero.
void ResetHeapPeak() { g_peak.store(g_in_use.load()); }

}  // namespace vesk::bench
