// Formatting reals as the command lines do, against std::to_chars (shortest form) of
// the same values into the same kind of buffer in the same run:
// - kind 0, coordinates: uniform in +-50000, 15 significant digits, as most numbers
//   of a large drawing are;
// - kind 1, decades: the everyday fixed range 1e-8 .. 1e15, every decimal exponent,
//   none of them whole;
// - kind 2, the writer's mix: coordinates with sizes, small whole numbers and zeros,
//   in the proportions the writer benchmark's entities hold them.
// BM_WriteFloatText writes each value after the one before it, as a command line does.
// Counter `ns_per_number`; the ratios are printed after the runs.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <vector>

#include "bench/ratio_reporter.hpp"
#include "common/numbers.hpp"

namespace {

constexpr size_t kCount = 100'000;

std::vector<double> Values(int64_t kind) {
  std::mt19937_64 rng(20270102);
  std::uniform_real_distribution<double> coord(-50000.0, 50000.0);
  std::uniform_real_distribution<double> size(1.0, 2000.0);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  constexpr double kWhole[] = {0, 1, 10, 90, 360, 0, 3};
  std::vector<double> out;
  out.reserve(kCount);
  while (out.size() < kCount) {
    double v = coord(rng);
    if (kind == 1) {
      v = unit(rng) * std::pow(10.0, static_cast<double>(rng() % 23) - 8.0);
      v = (rng() & 1) != 0 ? -v : v;
    } else if (kind == 2) {
      const uint64_t pick = rng() % 8;
      v = pick == 0 ? size(rng) : pick == 1 ? kWhole[rng() % std::size(kWhole)] : v;
    }
    if (kind == 2 || v != std::trunc(v)) {
      out.push_back(v);
    }
  }
  return out;
}

void Finish(benchmark::State& state) {
  state.counters["ns_per_number"] = benchmark::Counter(
      static_cast<double>(kCount),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WriteFloatText(benchmark::State& state) {
  const std::vector<double> values = Values(state.range(0));
  std::vector<char> buffer(kCount * (vesk::kFloatTextRoom + 1));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    char* p = buffer.data();
    for (const double v : values) {
      p = vesk::WriteFloatText(p, v);
      *p++ = ' ';
    }
    benchmark::DoNotOptimize(p);
    benchmark::ClobberMemory();
  }
  Finish(state);
}

void BM_ToCharsNumbers(benchmark::State& state) {
  const std::vector<double> values = Values(state.range(0));
  std::vector<char> buffer(kCount * (vesk::kFloatTextRoom + 1));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    char* p = buffer.data();
    char* const end = buffer.data() + buffer.size();
    for (const double v : values) {
      p = std::to_chars(p, end, v).ptr;
      *p++ = ' ';
    }
    benchmark::DoNotOptimize(p);
    benchmark::ClobberMemory();
  }
  Finish(state);
}

void Args(benchmark::internal::Benchmark* b) {
  b->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5);
}

BENCHMARK(BM_ToCharsNumbers)->Apply(Args);
BENCHMARK(BM_WriteFloatText)->Apply(Args);

}  // namespace

int main(int argc, char** argv) {
  return vesk::bench::RunWithRatios(argc, argv, {{"BM_WriteFloatText", "BM_ToCharsNumbers"}});
}
