// A console reporter that, after the runs, prints each benchmark's time as a ratio of
// its baseline's time with the same arguments in the same run: "ratio 1.84x".
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace vesk::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // pairs: {measured family, baseline family}, e.g. {"BM_OpenTempFile", "BM_LoadAndSplit"}.
  explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs);

  void ReportRuns(const std::vector<Run>& reports) override;
  void PrintRatios() const;

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> seconds_;  // full name -> seconds per iteration
};

// Initialises Google Benchmark, runs everything with a RatioReporter and prints ratios.
int RunWithRatios(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs);

}  // namespace vesk::bench
