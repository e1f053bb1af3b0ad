#include "bench/ratio_reporter.hpp"

#include <cstdio>

namespace vesk::bench {

RatioReporter::RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
    : pairs_(std::move(pairs)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
  for (const Run& r : reports) {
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
      const std::string base_name = baseline + name.substr(measured.size());
      auto it = seconds_.find(base_name);
      if (it == seconds_.end() || it->second <= 0) {
        continue;
      }
      std::printf("  %-48s %9.1f ms  baseline %9.1f ms  ratio %.2fx\n", name.c_str(), secs * 1e3,
                  it->second * 1e3, secs / it->second);
    }
  }
}

int RunWithRatios(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs) {
  benchmark::Initialize(&argc, argv);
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
