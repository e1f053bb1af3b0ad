// Writing the result: entities through the attribute and entity commands and
// SaveTempFile, against floors measured in the same run:
// - BM_OneWriteSynced: the same bytes written with one fwrite to a temporary file
//   beside the target, forced to the disk and renamed over it (the steps of the
//   atomic save); run several times, the fastest counts, since the disk swings;
// - BM_ToCharsSynced: every number of those bytes formatted by std::to_chars into one
//   buffer, plus that synced write: what the cheapest formatting and the disk cost;
// - BM_OneWrite (no sync, no rename), for reference: what the disk costs.
// The ratios are printed after the runs, each with its baseline's name, and the cost
// per entity at 10^6 over that at 10^5. Counter `peak_over_file`: the peak heap in use
// while writing over the size of the file written.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/alloc_counter.hpp"
#include "bench/floors.hpp"
#include "bench/ratio_reporter.hpp"
#include "common/files.hpp"
#include "exchange/jgdata.hpp"

namespace {

namespace fs = std::filesystem;

// One entity with the attributes it is written with; generated before timing.
struct Entity {
  int32_t kind;  // 0 line, 1 text, 2 marker, 3 circle, 4 arc, 5 dimension, 6 to 8 solids
  int32_t lgrp, lay, col, ltp, attr;
  double v[8];
  const char16_t* text;
};

// A large Jw_cad selection: mostly lines, then texts, markers, circles and arcs,
// some dimensions and solids; attributes change every few entities.
std::vector<Entity> MakeEntities(int32_t n) {
  static const char16_t* const kTexts[] = {u"寸法",   u"A-A 断面", u"1820",  u"W=910 H=2000",
                                           u"ＲＣ造", u"GL+150",   u"3,640", u"note"};
  constexpr int32_t kKinds[] = {0, 0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 0};
  std::mt19937_64 rng(20240601);
  std::uniform_real_distribution<double> coord(-50000.0, 50000.0);
  std::uniform_real_distribution<double> size(1.0, 2000.0);
  std::vector<Entity> out(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    Entity& e = out[static_cast<size_t>(i)];
    e.kind = kKinds[rng() % std::size(kKinds)];
    e.lgrp = (i / 500) % 16;
    e.lay = (i / 50) % 16;
    e.col = 1 + (i / 7) % 9;
    e.ltp = 1 + (i / 13) % 4;
    e.attr = (i % 10 == 0) ? 4 : 0;
    for (double& x : e.v) {
      x = coord(rng);
    }
    if (e.kind == 3 || e.kind == 4 || e.kind >= 7) {
      e.v[2] = size(rng);
    }
    e.text = kTexts[rng() % std::size(kTexts)];
  }
  return out;
}

void WriteEntity(vesk::TJGdata& g, const Entity& e) {
  g.S_LGrp(e.lgrp);
  g.S_Lay(e.lay);
  const double* v = e.v;
  switch (e.kind) {
    case 0:
      g.S_Col(e.col, 0);
      g.S_Ltp(e.ltp, 0);
      g.S_Attr(e.attr);
      return g.S_Line(v[0], v[1], v[2], v[3]);
    case 1:
      g.S_Mjs(1 + e.ltp, 0, 0, 0, 0, 0);
      g.S_Attr(e.attr);
      return g.S_Text(2, v[0], v[1], 10, 0, e.text);
    case 2:
      g.S_PCol(e.col, 0);
      return g.S_Mark(v[0], v[1], 1, 0, 3);
    case 3:
      g.S_Col(e.col, 0);
      return g.S_Circle(v[0], v[1], v[2]);
    case 4:
      g.S_Col(e.col, 0);
      return g.S_Arc(v[0], v[1], v[2], 0, 90, 1, 0);
    case 5:
      g.S_Col(e.col, 0);
      g.S_Mjs(3, 0, 0, 0, 0, 0);
      return g.S_Dim(v[0], v[1], v[2], v[3], v[4], v[5], 10, 0, u"");
    case 6:
      g.S_SColRGB(e.col * 20, 128, 0);
      return g.S_Solid4(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    case 7:
      g.S_SCol(e.col * 1000);
      return g.S_SolidC(v[0], v[1], v[2], 1, 0, 0, 360, 0);
    default:
      g.S_SCol(e.col * 1000);
      return g.S_SolidO(v[0], v[1], v[2], 1, 0, 0, 360, v[2] / 2);
  }
}

void WriteAll(const std::vector<Entity>& entities, bool utf8, const std::u16string& path) {
  vesk::TJGdata g;
  g.MojiCode = utf8;
  g.WidF = true;
  g.S_Init();
  g.S_Wid(1);
  g.S_Font(u"<ＭＳ ゴシック>");
  for (const Entity& e : entities) {
    WriteEntity(g, e);
  }
  g.SaveTempFile(path);
}

std::u16string OutputPath(const char* what, int64_t n, bool utf8) {
  const fs::path p = fs::temp_directory_path() / ("vesk_bench_writer_" + std::string(what) + "_" +
                                                  std::to_string(n) + (utf8 ? "_utf8" : "_cp932"));
  return vesk::PathText(p);
}

// The bytes the commands write, made once per argument set.
std::string ExpectedBytes(int64_t n, bool utf8) {
  const std::u16string path = OutputPath("expected", n, utf8);
  WriteAll(MakeEntities(static_cast<int32_t>(n)), utf8, path);
  std::ifstream in(vesk::NativePath(path), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(vesk::NativePath(path));
  return bytes;
}

const char* Label(bool utf8) { return utf8 ? "utf8" : "cp932"; }

void BM_WriteCommands(benchmark::State& state) {
  const bool utf8 = state.range(1) != 0;
  const auto entities = MakeEntities(static_cast<int32_t>(state.range(0)));
  const std::u16string path = OutputPath("commands", state.range(0), utf8);
  size_t peak = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    vesk::bench::ResetHeapPeak();
    const size_t before = vesk::bench::HeapInUse();
    WriteAll(entities, utf8, path);
    peak = std::max(peak, vesk::bench::HeapPeak() - before);
  }
  const double file_bytes = static_cast<double>(fs::file_size(vesk::NativePath(path)));
  state.counters["peak_over_file"] = static_cast<double>(peak) / file_bytes;
  state.counters["file_MB"] = file_bytes / 1e6;
  fs::remove(vesk::NativePath(path));
  state.SetLabel(Label(utf8));
}

void OneWrite(benchmark::State& state, bool sync) {
  const bool utf8 = state.range(1) != 0;
  const std::string bytes = ExpectedBytes(state.range(0), utf8);
  const fs::path path =
      vesk::NativePath(OutputPath(sync ? "synced" : "once", state.range(0), utf8));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    if (!(sync ? vesk::bench::SyncedWrite(bytes, path) : vesk::bench::PlainWrite(bytes, path))) {
      state.SkipWithError("cannot write the output file");
      break;
    }
  }
  std::error_code ignored;
  fs::remove(path, ignored);
  state.SetLabel(Label(utf8));
}

void BM_OneWrite(benchmark::State& state) { OneWrite(state, false); }
void BM_OneWriteSynced(benchmark::State& state) { OneWrite(state, true); }

void BM_ToCharsSynced(benchmark::State& state) {
  const bool utf8 = state.range(1) != 0;
  const std::string bytes = ExpectedBytes(state.range(0), utf8);
  const std::vector<double> numbers = vesk::bench::NumbersIn(bytes);
  const fs::path path = vesk::NativePath(OutputPath("to_chars", state.range(0), utf8));
  std::vector<char> buffer;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    benchmark::DoNotOptimize(vesk::bench::ToChars(numbers, buffer));
    if (!vesk::bench::SyncedWrite(bytes, path)) {
      state.SkipWithError("cannot write the output file");
      break;
    }
  }
  std::error_code ignored;
  fs::remove(path, ignored);
  state.counters["numbers"] = static_cast<double>(numbers.size());
  state.SetLabel(Label(utf8));
}

void Args(benchmark::internal::Benchmark* b) {
  for (int64_t n : {10'000, 100'000, 1'000'000}) {
    for (int64_t utf8 : {1, 0}) {
      b->Args({n, utf8});
    }
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
}

BENCHMARK(BM_OneWrite)->Apply(Args);
BENCHMARK(BM_OneWriteSynced)->Apply(Args);
BENCHMARK(BM_ToCharsSynced)->Apply(Args);
BENCHMARK(BM_WriteCommands)->Apply(Args);

}  // namespace

int main(int argc, char** argv) {
  return vesk::bench::RunWithRatios(argc, argv,
                                    {{"BM_WriteCommands", "BM_ToCharsSynced"},
                                     {"BM_WriteCommands", "BM_OneWriteSynced"},
                                     {"BM_WriteCommands", "BM_OneWrite"}},
                                    {"BM_WriteCommands"});
}
