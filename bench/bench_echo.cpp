// Echoing a selection back: reading an exchange file, writing every entity with
// S_EntAll and saving the result (BM_ReadEchoSave), against the floor of the same work
// in the same run (BM_LeanEchoFloor): the lean byte reader on the input, std::to_chars
// of every number of the echoed bytes into one buffer, and one synced write of those
// bytes (bench/floors.hpp). Counter `peak_over_files`: the peak heap in use over the
// sizes of the input and the output together.
//
// BM_EntAllpContiguous and BM_EntAllpInterleaved time S_EntAllp alone on lines in
// polyline groups of ten, the members of a group side by side or spread over the
// whole list; their BigO line shows how the time grows with the number of lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/alloc_counter.hpp"
#include "bench/exchange_gen.hpp"
#include "bench/floors.hpp"
#include "bench/ratio_reporter.hpp"
#include "common/files.hpp"
#include "common/textfile.hpp"
#include "common/utf.hpp"
#include "exchange/jgdata.hpp"

namespace {

namespace fs = std::filesystem;

std::u16string InputPath(int64_t entities, bool utf8) {
  return vesk::Utf8ToUtf16(vesk::bench::WriteExchangeFile(static_cast<int32_t>(entities), utf8));
}

std::u16string OutputPath(const char* what, int64_t n, bool utf8) {
  const fs::path p = fs::temp_directory_path() / ("vesk_bench_echo_" + std::string(what) + "_" +
                                                  std::to_string(n) + (utf8 ? "_utf8" : "_cp932"));
  return vesk::PathText(p);
}

const char* Label(bool utf8) { return utf8 ? "utf8" : "cp932"; }

void EchoAll(vesk::TJGdata& jg) { jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1); }

// The bytes SaveTempFile writes after the echo of the input, made once per argument set.
std::string EchoBytes(const std::u16string& input) {
  vesk::TJGdata jg;
  jg.OpenTempFile(input);
  jg.S_Init();
  EchoAll(jg);
  return jg.OutputBytes();
}

void BM_ReadEchoSave(benchmark::State& state) {
  const bool utf8 = state.range(1) != 0;
  const std::u16string input = InputPath(state.range(0), utf8);
  const std::u16string output = OutputPath("echo", state.range(0), utf8);
  size_t peak = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    vesk::bench::ResetHeapPeak();
    const size_t before = vesk::bench::HeapInUse();
    {
      vesk::TJGdata jg;
      jg.OpenTempFile(input);
      jg.S_Init();
      EchoAll(jg);
      jg.SaveTempFile(output);
    }
    peak = std::max(peak, vesk::bench::HeapPeak() - before);
  }
  const double in_bytes = static_cast<double>(fs::file_size(vesk::NativePath(input)));
  const double out_bytes = static_cast<double>(fs::file_size(vesk::NativePath(output)));
  state.counters["peak_over_files"] = static_cast<double>(peak) / (in_bytes + out_bytes);
  state.counters["file_MB"] = out_bytes / 1e6;
  fs::remove(vesk::NativePath(output));
  state.SetLabel(Label(utf8));
}

void BM_LeanEchoFloor(benchmark::State& state) {
  const bool utf8 = state.range(1) != 0;
  const std::u16string input = InputPath(state.range(0), utf8);
  const std::string bytes = EchoBytes(input);
  const std::vector<double> numbers = vesk::bench::NumbersIn(bytes);
  const fs::path output = vesk::NativePath(OutputPath("floor", state.range(0), utf8));
  std::vector<char> buffer;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    const auto in = vesk::LoadFileBytes(input);
    benchmark::DoNotOptimize(vesk::bench::LeanRead(*in));
    benchmark::DoNotOptimize(vesk::bench::ToChars(numbers, buffer));
    if (!vesk::bench::SyncedWrite(bytes, output)) {
      state.SkipWithError("cannot write the output file");
      break;
    }
  }
  std::error_code ignored;
  fs::remove(output, ignored);
  state.SetLabel(Label(utf8));
}

// n lines in groups of ten: group k % (n / 10) + 1 when spread, k / 10 + 1 side by side.
void GroupedLines(vesk::TJGdata& jg, int32_t n, bool spread) {
  const int32_t groups = n / 10;
  for (int32_t k = 0; k < n; ++k) {
    jg.A_Line(k, 0, k, 1);
    jg.EntLine[static_cast<size_t>(k)].CrvNo = spread ? k % groups + 1 : k / 10 + 1;
  }
}

void EntAllp(benchmark::State& state, bool spread) {
  const auto n = static_cast<int32_t>(state.range(0));
  vesk::TJGdata jg;
  GroupedLines(jg, n, spread);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    jg.StopJwwGaibu();
    jg.S_Init();
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    benchmark::DoNotOptimize(jg.t_MemN);
  }
  state.SetComplexityN(n);
}

void BM_EntAllpContiguous(benchmark::State& state) { EntAllp(state, false); }
void BM_EntAllpInterleaved(benchmark::State& state) { EntAllp(state, true); }

void FileArgs(benchmark::internal::Benchmark* b) {
  for (int64_t n : {10'000, 100'000, 1'000'000}) {
    for (int64_t utf8 : {1, 0}) {
      b->Args({n, utf8});
    }
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
}

void GroupArgs(benchmark::internal::Benchmark* b) {
  for (int64_t n : {10'000, 30'000, 100'000}) {
    b->Arg(n);
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);
}

BENCHMARK(BM_LeanEchoFloor)->Apply(FileArgs);
BENCHMARK(BM_ReadEchoSave)->Apply(FileArgs);
BENCHMARK(BM_EntAllpContiguous)->Apply(GroupArgs);
BENCHMARK(BM_EntAllpInterleaved)->Apply(GroupArgs);

}  // namespace

int main(int argc, char** argv) {
  return vesk::bench::RunWithRatios(argc, argv, {{"BM_ReadEchoSave", "BM_LeanEchoFloor"}},
                                    {"BM_ReadEchoSave"});
}
