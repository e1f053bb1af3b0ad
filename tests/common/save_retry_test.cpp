#include "common/save_retry.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace vesk {
namespace {

using std::chrono::milliseconds;

// A pretend clock: sleeping and each attempt move it on, nothing really waits.
struct FakeTime {
  std::chrono::steady_clock::time_point now{};
  std::vector<milliseconds> sleeps;

  RetryClock Clock() {
    return {[this] { return now; },
            [this](milliseconds delay) {
              sleeps.push_back(delay);
              now += delay;
            }};
  }
  milliseconds Slept() const {
    milliseconds total{0};
    for (const milliseconds s : sleeps) {
      total += s;
    }
    return total;
  }
};

TEST(RetryDelay, DoublesFromTenUpTo250AndStopsAtTheLimit) {
  struct Case {
    int retry;
    int elapsed_ms;
    int delay_ms;
  };
  const Case cases[] = {
      {1, 0, 10},   {2, 0, 20},   {5, 0, 160},  {6, 0, 250},  {40, 0, 250},      {6, 1900, 100},
      {1, 1995, 5}, {1, 1999, 1}, {1, 2000, 0}, {3, 2500, 0}, {1000000, 0, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.retry) + " at " + std::to_string(c.elapsed_ms));
    EXPECT_EQ(RetryDelay(c.retry, milliseconds{c.elapsed_ms}), milliseconds{c.delay_ms});
  }
}

// A hold that ends is waited out; one that lasts is given up after about two seconds,
// never later, however long each attempt itself takes.
TEST(RetryWhileInUse, WaitsOutAShortHoldAndGivesUpAtTheLimit) {
  struct Case {
    const char* what;
    int hold_ms;     // the file is free from then on
    int attempt_ms;  // how long one attempt takes
    SaveFailure result;
  };
  const Case cases[] = {
      {"free at once", 0, 0, SaveFailure::kNone},
      {"held 300 ms", 300, 0, SaveFailure::kNone},
      {"held 1.9 s", 1900, 0, SaveFailure::kNone},
      {"held 5 s", 5000, 0, SaveFailure::kInUse},
      {"held 5 s, slow attempts", 5000, 700, SaveFailure::kInUse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeTime time;
    const auto start = time.now;
    int attempts = 0;
    const SaveFailure result = RetryWhileInUse(
        [&] {
          ++attempts;
          const bool held = time.now - start < milliseconds{c.hold_ms};
          time.now += milliseconds{c.attempt_ms};
          return held ? SaveFailure::kInUse : SaveFailure::kNone;
        },
        time.Clock());
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(attempts, static_cast<int>(time.sleeps.size()) + 1);
    EXPECT_LE(time.Slept(), kRetryLimit);
    // The last attempt starts within the limit.
    EXPECT_LE(time.now - start - milliseconds{c.attempt_ms}, kRetryLimit);
    if (c.result == SaveFailure::kInUse && c.attempt_ms == 0) {
      EXPECT_EQ(time.Slept(), kRetryLimit);
    }
  }
}

TEST(RetryWhileInUse, OtherFailuresAreNotRetried) {
  for (const SaveFailure failure :
       {SaveFailure::kNoPermission, SaveFailure::kDiskFull, SaveFailure::kOther}) {
    SCOPED_TRACE(static_cast<int>(failure));
    FakeTime time;
    int attempts = 0;
    EXPECT_EQ(RetryWhileInUse(
                  [&] {
                    ++attempts;
                    return failure;
                  },
                  time.Clock()),
              failure);
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(time.sleeps.empty());
  }
}

// A hold that turns into another failure stops the waiting at once.
TEST(RetryWhileInUse, StopsWhenTheFailureChangesItsKind) {
  FakeTime time;
  int attempts = 0;
  const SaveFailure result = RetryWhileInUse(
      [&] { return ++attempts < 3 ? SaveFailure::kInUse : SaveFailure::kDiskFull; }, time.Clock());
  EXPECT_EQ(result, SaveFailure::kDiskFull);
  EXPECT_EQ(attempts, 3);
  EXPECT_EQ(time.sleeps, (std::vector<milliseconds>{milliseconds{10}, milliseconds{20}}));
}

TEST(SystemRetryClock, SleepsForReal) {
  const RetryClock clock = SystemRetryClock();
  const auto before = clock.now();
  clock.sleep(milliseconds{20});
  EXPECT_GE(clock.now() - before, milliseconds{20});
}

}  // namespace
}  // namespace vesk
