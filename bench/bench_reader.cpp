// Reading an exchange file (OpenTempFile) against two floors in the same run:
// BM_ReadAndSplit reads the file's bytes and splits them at the line breaks, and
// BM_LeanReader also cuts every line into tokens and reads each number with
// std::from_chars (bench/floors.hpp). The ratios are printed after the runs, each
// with its baseline's name, and the cost per entity at 10^6 over that at 10^5.
// Counters: `peak_over_file`, the peak heap in use while reading over the file's size;
// `held_over_file`, what the drawing read holds afterwards over the file's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/alloc_counter.hpp"
#include "bench/exchange_gen.hpp"
#include "bench/floors.hpp"
#include "bench/ratio_reporter.hpp"
#include "common/textfile.hpp"
#include "common/utf.hpp"
#include "exchange/jgdata.hpp"

namespace {

std::u16string FilePath(int64_t entities, bool utf8) {
  return vesk::Utf8ToUtf16(vesk::bench::WriteExchangeFile(static_cast<int32_t>(entities), utf8));
}

const char* Label(bool utf8) { return utf8 ? "utf8" : "cp932"; }

void BM_ReadAndSplit(benchmark::State& state) {
  const bool utf8 = state.range(1) != 0;
  const auto path = FilePath(state.range(0), utf8);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    const auto bytes = vesk::LoadFileBytes(path);
    benchmark::DoNotOptimize(vesk::bench::CountLines(*bytes));
  }
  state.SetLabel(Label(utf8));
}

void BM_LeanReader(benchmark::State& state) {
  const bool utf8 = state.range(1) != 0;
  const auto path = FilePath(state.range(0), utf8);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    const auto bytes = vesk::LoadFileBytes(path);
    benchmark::DoNotOptimize(vesk::bench::LeanRead(*bytes));
  }
  state.SetLabel(Label(utf8));
}

void BM_OpenTempFile(benchmark::State& state) {
  const bool utf8 = state.range(1) != 0;
  const auto path = FilePath(state.range(0), utf8);
  const double file_bytes = static_cast<double>(vesk::LoadFileBytes(path)->size());
  size_t peak = 0;
  size_t held = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    vesk::bench::ResetHeapPeak();
    const size_t before = vesk::bench::HeapInUse();
    vesk::TJGdata jg;
    jg.OpenTempFile(path);
    benchmark::DoNotOptimize(jg.EntN);
    peak = std::max(peak, vesk::bench::HeapPeak() - before);
    held = vesk::bench::HeapInUse() - before;
  }
  state.counters["peak_over_file"] = static_cast<double>(peak) / file_bytes;
  state.counters["held_over_file"] = static_cast<double>(held) / file_bytes;
  state.counters["file_MB"] = file_bytes / 1e6;
  state.SetLabel(Label(utf8));
}

void Args(benchmark::internal::Benchmark* b) {
  for (int64_t n : {10'000, 100'000, 1'000'000}) {
    for (int64_t utf8 : {1, 0}) {
      b->Args({n, utf8});
    }
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
}

BENCHMARK(BM_ReadAndSplit)->Apply(Args);
BENCHMARK(BM_LeanReader)->Apply(Args);
BENCHMARK(BM_OpenTempFile)->Apply(Args);

}  // namespace

int main(int argc, char** argv) {
  return vesk::bench::RunWithRatios(
      argc, argv, {{"BM_OpenTempFile", "BM_LeanReader"}, {"BM_OpenTempFile", "BM_ReadAndSplit"}},
      {"BM_OpenTempFile", "BM_LeanReader"});
}
