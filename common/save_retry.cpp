/*
 * Repeats an attempt while it reports kInUse, with growing pauses. RetryDelay both sets the pause
 * and ends the loop, by returning zero; time comes only through the RetryClock.
 */
#include "common/save_retry.hpp"

#include <algorithm>
#include <thread>

namespace vesk {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kFirstDelay{10};
constexpr milliseconds kLongestDelay{250};

}  // namespace

RetryClock SystemRetryClock() {
  return {[] { return std::chrono::steady_clock::now(); },
          [](milliseconds delay) { std::this_thread::sleep_for(delay); }};
}

bool IsWorthRetrying(SaveFailure failure) { return failure == SaveFailure::kInUse; }

milliseconds RetryDelay(int retry, milliseconds elapsed) {
  milliseconds delay = kFirstDelay;
  // Stopping at kLongestDelay keeps a large retry number from overflowing: retry 6 reaches 320 ms,
  // which is then cut to 250.
  for (int i = 1; i < retry && delay < kLongestDelay; ++i) {
    delay *= 2;
  }
  delay = std::min(delay, kLongestDelay);
  // Past the limit the difference is negative and becomes 0.
  return std::clamp(kRetryLimit - elapsed, milliseconds{0}, delay);
}

SaveFailure RetryWhileInUse(const std::function<SaveFailure()>& attempt, const RetryClock& clock) {
  const auto start = clock.now();
  SaveFailure failure = attempt();
  for (int retry = 1; IsWorthRetrying(failure); ++retry) {
    // Measured from before the first attempt, so slow attempts use up the limit too.
    const auto elapsed = std::chrono::duration_cast<milliseconds>(clock.now() - start);
    const milliseconds delay = RetryDelay(retry, elapsed);
    if (delay <= milliseconds{0}) {
      break;
    }
    clock.sleep(delay);
    failure = attempt();
  }
  return failure;
}

}  // namespace vesk
