// A console reporter that, after the runs, prints each benchmark's time as a ratio of
// its baseline's time with the same arguments in the same run: "ratio 1.84x", with
// the baseline's name. A benchmark run several times (repetitions) counts with its
// fastest run, so that a baseline that swings from run to run stays a floor.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vesk::bench {

// One ratio to print: measured family over baseline family, e.g. {"BM_OpenTempFile",
// "BM_LeanReader"}; with a second baseline the ratio is over the sum of both
// ("the lean reader plus the writer's floor").
struct RatioPair {
  RatioPair(std::string measured_family, std::string baseline_family, std::string plus = {})
      : measured(std::move(measured_family)),
        baseline(std::move(baseline_family)),
        plus_baseline(std::move(plus)) {}

  std::string measured;
  std::string baseline;
  std::string plus_baseline;  // "" for none
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(std::vector<RatioPair> pairs, std::vector<std::string> scaling);

  void ReportRuns(const std::vector<Run>& reports) override;
  void PrintRatios() const;
  // For each family of `scaling`: its time per entity at 10^6 over that at 10^5 (the
  // first argument is the number of entities).
  void PrintScaling() const;

 private:
  std::vector<RatioPair> pairs_;
  std::vector<std::string> scaling_;
  std::map<std::string, double> seconds_;  // full name -> fastest seconds per iteration
};

// Initialises Google Benchmark, runs everything with a RatioReporter and prints ratios.
int RunWithRatios(int argc, char** argv, std::vector<RatioPair> pairs,
                  std::vector<std::string> scaling = {});

}  // namespace vesk::bench
