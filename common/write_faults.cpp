/*
 * Three atomics hold the armed limit, the number of the failing call and the running count.
 */
#include "common/write_faults.hpp"

#include <atomic>

namespace vesk::detail {
namespace {

std::atomic<size_t> g_max_bytes{0};
std::atomic<int> g_failing_call{0};
std::atomic<int> g_calls{0};

}  // namespace

void SetWriteFaultForTesting(size_t max_bytes, int failing_call) {
  g_max_bytes = max_bytes;
  g_failing_call = failing_call;
  g_calls = 0;
}

int WriteCallsForTesting() { return g_calls; }

bool TakeWriteCall(size_t& bytes) {
  // The count is raised before the comparison, so the first call is number 1 and a failing_call of
  // 0 matches none.
  const int call = ++g_calls;
  const size_t limit = g_max_bytes;
  if (limit != 0 && bytes > limit) {
    bytes = limit;
  }
  return call != g_failing_call;
}

}  // namespace vesk::detail
