#include "bench/ratio_reporter.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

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

// The run's name without "/repeats:N", so that the repetitions of one benchmark share it.
std::string WithoutRepeats(std::string name) {
  const size_t at = name.find("/repeats:");
  if (at != std::string::npos) {
    const size_t next = name.find('/', at + 1);
    name.erase(at, next == std::string::npos ? std::string::npos : next - at);
  }
  return name;
}

}  // namespace

RatioReporter::RatioReporter(std::vector<RatioPair> pairs, std::vector<std::string> scaling)
    : pairs_(std::move(pairs)), scaling_(std::move(scaling)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
  for (const Run& r : reports) {
    if (r.iterations > 0 && r.run_type == Run::RT_Iteration) {
      const double secs = r.real_accumulated_time / static_cast<double>(r.iterations);
      const auto [it, added] = seconds_.emplace(WithoutRepeats(r.benchmark_name()), secs);
      if (!added) {
        it->second = std::min(it->second, secs);
      }
    }
  }
  ConsoleReporter::ReportRuns(reports);
}

void RatioReporter::PrintRatios() const {
  std::printf("\nratios against the baseline in this run (fastest time per iteration):\n");
  for (const RatioPair& pair : pairs_) {
    for (const auto& [name, secs] : seconds_) {
      if (name.rfind(pair.measured + "/", 0) != 0) {
        continue;
      }
      const std::string args = name.substr(pair.measured.size());
      const auto base = seconds_.find(pair.baseline + args);
      const auto plus = seconds_.find(pair.plus_baseline + args);
      if (base == seconds_.end() || (!pair.plus_baseline.empty() && plus == seconds_.end())) {
        continue;
      }
      const double floor = base->second + (pair.plus_baseline.empty() ? 0.0 : plus->second);
      const std::string floor_name =
          pair.baseline + (pair.plus_baseline.empty() ? "" : " + " + pair.plus_baseline);
      std::printf("  %-40s %s  over %-40s %s  ratio %.2fx\n", name.c_str(), Duration(secs).c_str(),
                  floor_name.c_str(), Duration(floor).c_str(), secs / floor);
    }
  }
}

void RatioReporter::PrintScaling() const {
  if (scaling_.empty()) {
    return;
  }
  std::printf("\ncost per entity at 10^6 over 10^5 (fastest time per iteration):\n");
  for (const std::string& family : scaling_) {
    const std::string large = family + "/1000000";
    for (const auto& [name, secs] : seconds_) {
      if (name.rfind(large, 0) != 0) {
        continue;
      }
      const auto small = seconds_.find(family + "/100000" + name.substr(large.size()));
      if (small != seconds_.end() && small->second > 0) {
        std::printf("  %-40s %.2fx\n", name.c_str(), (secs / 1e6) / (small->second / 1e5));
      }
    }
  }
}

int RunWithRatios(int argc, char** argv, std::vector<RatioPair> pairs,
                  std::vector<std::string> scaling) {
  // The repetitions of all benchmarks in random order, unless the command line says
  // otherwise (a later flag wins): a floor and what is measured against it then meet
  // the same spells of a busy machine or a slow disk, instead of one of them
  // running minutes after the other.
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);  // as argv ends
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
    return 1;
  }
  RatioReporter reporter(std::move(pairs), std::move(scaling));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  reporter.PrintScaling();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vesk::bench
