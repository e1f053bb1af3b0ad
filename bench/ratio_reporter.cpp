/*
 * Records the real time per iteration as runs are reported, then pairs each measured benchmark
 * with its baseline by swapping the family name and keeping the arguments. Ratios are printed
 * after all runs, so registration order does not matter.
 */
#include "bench/ratio_reporter.hpp"

#include <cstdio>

namespace vesk::bench {

namespace {

// Milliseconds, or microseconds below one: a preview update would read «0.0 ms».
std::string Duration(double seconds) {
  char text[32];
  if (seconds < 1e-3) {
    std::snprintf(text, sizeof text, "%9.1f us", seconds * 1e6);
  } else {
    std::snprintf(text, sizeof text, "%9.1f ms", seconds * 1e3);
  }
  return text;
}

}  // namespace

RatioReporter::RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
    : pairs_(std::move(pairs)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
  for (const Run& r : reports) {
    // Leaves out aggregate rows such as the mean, and avoids dividing by zero iterations.
    if (r.iterations > 0 && r.run_type == Run::RT_Iteration) {
      seconds_[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
    }
  }
  ConsoleReporter::ReportRuns(reports);
}

void RatioReporter::PrintRatios() const {
  std::printf("\nratios against the baseline in this run (time per iteration):\n");
  for (const auto& [name, secs] : seconds_) {
    for (const auto& [measured, baseline] : pairs_) {
      if (name.rfind(measured + "/", 0) != 0) {
        continue;
      }
      // "BM_OpenTempFile/10000/1/real_time" looks up "BM_LoadAndSplit/10000/1/real_time". A
      // baseline that did not run, for instance because of a filter, gives no line.
      const std::string base_name = baseline + name.substr(measured.size());
      auto it = seconds_.find(base_name);
      if (it == seconds_.end() || it->second <= 0) {
        continue;
      }
      std::printf("  %-48s %s  baseline %s  ratio %.2fx\n", name.c_str(), Duration(secs).c_str(),
                  Duration(it->second).c_str(), secs / it->second);
    }
  }
}

int RunWithRatios(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the flags it knows, so anything left stops the program before a
  // run.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vesk::bench
