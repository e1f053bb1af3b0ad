// Waiting out a file that another program holds for a moment. Virus scanners, cloud
// sync and editors open a file briefly just after it changed; a save that meets such a
// hold tries again for about two seconds before it gives up. Nothing else is retried:
// a full disk or a missing right does not go away by waiting.
#pragma once

#include <chrono>
#include <functional>

#include "common/save_failure.hpp"

namespace vesk {

// Time as the retry loop sees it: a real clock and sleep in the tool, a pretend one in
// tests.
struct RetryClock {
  std::function<std::chrono::steady_clock::time_point()> now;
  std::function<void(std::chrono::milliseconds)> sleep;
};

// The steady clock and a sleep of the calling thread (no busy wait).
RetryClock SystemRetryClock();

// How long the loop may go on trying after the first refusal.
inline constexpr std::chrono::milliseconds kRetryLimit{2000};

// Whether a failure may pass by waiting: only a file held by another program.
bool IsWorthRetrying(SaveFailure failure);

// The wait before retry number `retry` (1 for the first) when `elapsed` has passed since
// the first attempt began: 10 ms, doubled each time up to 250 ms, and never past the
// limit. Zero when the limit is reached: then the loop gives up. 1, 0 ms gives 10 ms;
// 6, 1900 ms gives 100 ms; any retry at 2000 ms gives 0.
std::chrono::milliseconds RetryDelay(int retry, std::chrono::milliseconds elapsed);

// Calls attempt until it succeeds (kNone), fails for a reason not worth retrying, or the
// limit is reached, sleeping RetryDelay between calls. Returns the last answer.
SaveFailure RetryWhileInUse(const std::function<SaveFailure()>& attempt, const RetryClock& clock);

}  // namespace vesk
