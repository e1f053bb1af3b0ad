// Reading an exchange file, against a baseline that only loads it and splits it into
// lines (BM_LoadAndSplit, the stated baseline: the same LoadTextLines that
// OpenTempFile starts with, so the ratio is what tokenizing and taking the lines
// adds). Counters: `ratio` is this run's time over the baseline's time for the same
// file; `peak_over_text` is the peak heap in use while reading over the size of the
// decoded text (UTF-16).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/alloc_counter.hpp"
#include "bench/exchange_gen.hpp"
#include "bench/ratio_reporter.hpp"
#include "common/textfile.hpp"
#include "common/utf.hpp"
#include "exchange/jgdata.hpp"

namespace {

std::u16string FilePath(int64_t entities, bool utf8) {
  return vesk::Utf8ToUtf16(vesk::bench::WriteExchangeFile(static_cast<int32_t>(entities), utf8));
}

double DecodedBytes(const std::u16string& path) {
  const auto text = vesk::LoadTextLines(path);
  double units = 0;
  if (text) {
    for (const auto& l : text->lines) {
      units += static_cast<double>(l.size()) + 2;
    }
  }
  return units * 2;
}

void BM_LoadAndSplit(benchmark::State& state) {
  const bool utf8 = state.range(1) != 0;
  const auto path = FilePath(state.range(0), utf8);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    auto lines = vesk::LoadTextLines(path);
    benchmark::DoNotOptimize(lines);
  }
  state.SetLabel(utf8 ? "utf8" : "cp932");
}

void BM_OpenTempFile(benchmark::State& state) {
  const bool utf8 = state.range(1) != 0;
  const auto path = FilePath(state.range(0), utf8);
  const double text_bytes = DecodedBytes(path);
  size_t peak = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    vesk::bench::ResetHeapPeak();
    const size_t before = vesk::bench::HeapInUse();
    vesk::TJGdata jg;
    jg.OpenTempFile(path);
    benchmark::DoNotOptimize(jg.EntN);
    peak = std::max(peak, vesk::bench::HeapPeak() - before);
  }
  state.counters["peak_over_text"] = static_cast<double>(peak) / text_bytes;
  state.counters["text_MB"] = text_bytes / 1e6;
  state.SetLabel(utf8 ? "utf8" : "cp932");
}

void Args(benchmark::internal::Benchmark* b) {
  for (int64_t n : {10'000, 100'000, 1'000'000}) {
    for (int64_t utf8 : {1, 0}) {
      b->Args({n, utf8});
    }
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_LoadAndSplit)->Apply(Args);
BENCHMARK(BM_OpenTempFile)->Apply(Args);

}  // namespace

int main(int argc, char** argv) {
  return vesk::bench::RunWithRatios(argc, argv, {{"BM_OpenTempFile", "BM_LoadAndSplit"}});
}
