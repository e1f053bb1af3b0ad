// A chain of heights against the single dimension, each measured in the same run: one
// preview update (what every keystroke in the chain's dialog costs) of a chain of 20
// spans, and one batch run (vesk --batch --chain: the files read, OK's verdict, the
// answer and dorn.dat written) of 20 spans and of the longest chain Jw_cad can hand
// over, 98 measured points (points 2 to 99) and so 97 spans. The chain should cost in
// proportion to its spans: 20 spans no more than 25 times one single dimension.
//
// Each case is a generated folder in the system's temporary folder: an elevation at
// 1/100 with text 3 mm high, point 1 beside the measured points. "Tall" spans of 3000
// hold their values; "short" spans of 100 are too short for them, so every value stands
// beside the line and is moved clear of the others, the chain's costliest layout.
// A batch run flushes both files to the disk before they replace the old ones; on a
// busy disk that wait swamps the run, single dimension and chain alike. The temporary
// folder follows TMPDIR: TMPDIR=/dev/shm measures the tool's own work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bench/ratio_reporter.hpp"
#include "common/utf.hpp"
#include "tool/form1.hpp"
#include "tool/headless_run.hpp"
#include "tool/preview.hpp"
#include "ui/headless/headless_host.hpp"

namespace {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

// Jw_cad's settings lines, then the indicated points from 1 up, then the attributes the
// tool continues from; no drawing, as the batch files ask for no selection.
std::string ExchangeText(const std::vector<Point>& points) {
  std::string text =
      "hq\r\nfile=C:\\jww\\elevation.jww\r\nhk 0\r\n"
      "hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100\r\n"
      "hzs 420 297\r\nhcw 2 2.5 3 4 5 6 7 8 9 6\r\nhch 2 2.5 3 4 5 6 7 8 9 3\r\n"
      "hcd 0 0 0.5 0.5 0.5 1 1 1 1 1\r\nhcc 1 1 2 2 3 3 4 4 5 2\r\nhn 0 0 0 0\r\n";
  for (size_t n = 0; n < points.size(); ++n) {
    text += "hp" + std::to_string(n + 1) + " " + std::to_string(points[n].x) + " " +
            std::to_string(points[n].y) + "\r\n";
  }
  return text + "lg0\r\nly2\r\nlc2\r\nlt1\r\nlw1\r\ncn3\r\n#\r\n";
}

constexpr Point kLine{2000, 1500};  // right of the measured points

// Point 1, then `measured` points `span` apart, on two edges of the elevation.
std::vector<Point> ChainPoints(int32_t measured, int32_t span) {
  std::vector<Point> points{kLine};
  for (int32_t k = 0; k < measured; ++k) {
    points.push_back({k % 2 == 0 ? 0 : -500, k * span});
  }
  return points;
}

// The chain's first span as the single dimension draws it: start, end, a point of the
// line, the value's level at the middle.
std::vector<Point> SinglePoints(int32_t span) {
  return {{0, 0}, {-500, span}, kLine, {kLine.x, span / 2}};
}

// The dialog's defaults with the drawing's current text type; lines 23 to 32 (the
// drawing, never read back, and the preview pane), then the overall dimension off.
constexpr const char* kDornDat =
    "50\r\n50\r\n0\r\n0\r\n0\r\n3\r\n2\r\n1\r\n\r\n\r\n0.5\r\n2\r\n2\r\n3\r\n15\r\n2\r\n"
    "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n"
    "0\r\n8\r\n";

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A folder with JWC_TEMP.TXT for these points and dorn.dat, removed afterwards.
struct CaseFolder {
  std::filesystem::path dir;
  std::string exchange;
  std::u16string exe_path;

  CaseFolder(const std::string& name, const std::vector<Point>& points)
      : dir(std::filesystem::temp_directory_path() / ("vesk-bench-chain-" + name)),
        exchange(ExchangeText(points)),
        exe_path(vesk::Utf8ToUtf16((dir / "").string())) {
    std::filesystem::create_directories(dir);
    Restore();
    WriteBytes(dir / "dorn.dat", kDornDat);
  }
  ~CaseFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  CaseFolder(const CaseFolder&) = delete;
  CaseFolder& operator=(const CaseFolder&) = delete;
  // A run replaces JWC_TEMP.TXT with its answer: the next one needs Jw_cad's file again.
  void Restore() const { WriteBytes(dir / "JWC_TEMP.TXT", exchange); }
};

// The dialog as it opens on the folder, in single or chain mode.
struct Dialog {
  vesk::ui::HeadlessHost host;
  vesk::TForm1 form;
  Dialog(const CaseFolder& folder, bool chain) : form(host, folder.exe_path) {
    form.ChainMode = chain;
    form.FormShow();
  }
};

constexpr int32_t kTall = 3000;
constexpr int32_t kShort = 100;
constexpr int32_t kMostMeasured = 98;  // points 2 to 99

void Preview(benchmark::State& state, const std::string& name, bool chain,
             const std::vector<Point>& points) {
  const CaseFolder folder(name, points);
  Dialog dialog(folder, chain);
  vesk::PreviewBuilder builder;
  if (!builder.Build(dialog.form).HasFigure()) {
    state.SkipWithError("the case gives no figure");
    return;
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    vesk::Preview preview = builder.Build(dialog.form);
    benchmark::DoNotOptimize(preview);
  }
}

void Batch(benchmark::State& state, const std::string& name, bool chain,
           const std::vector<Point>& points) {
  const CaseFolder folder(name, points);
  const vesk::RunMode mode = chain ? vesk::RunMode::kChain : vesk::RunMode::kSingle;
  if (vesk::RunBatch(folder.exe_path, mode).outcome != vesk::RunOutcome::kDrawn) {
    state.SkipWithError("the case draws nothing");
    return;
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    state.PauseTiming();
    folder.Restore();
    state.ResumeTiming();
    vesk::RunReport report = vesk::RunBatch(folder.exe_path, mode);
    benchmark::DoNotOptimize(report);
  }
}

enum class Operation { kPreview, kBatch };

// Each case, by its benchmark's name; 0 measured points: the single dimension.
struct Case {
  const char* name;
  Operation operation;
  int32_t measured;
  int32_t span;
};

constexpr Case kCases[] = {
    {"BM_PreviewSingle", Operation::kPreview, 0, kTall},
    {"BM_PreviewChain1", Operation::kPreview, 2, kTall},
    {"BM_PreviewChain20", Operation::kPreview, 21, kTall},
    {"BM_PreviewChain20Short", Operation::kPreview, 21, kShort},
    {"BM_BatchSingle", Operation::kBatch, 0, kTall},
    {"BM_BatchChain1", Operation::kBatch, 2, kTall},
    {"BM_BatchChain20", Operation::kBatch, 21, kTall},
    {"BM_BatchChain97", Operation::kBatch, kMostMeasured, kTall},
    {"BM_BatchChain97Short", Operation::kBatch, kMostMeasured, kShort},
};

void Run(benchmark::State& state, const Case& c) {
  const bool chain = c.measured > 0;
  const std::vector<Point> points = chain ? ChainPoints(c.measured, c.span) : SinglePoints(c.span);
  if (c.operation == Operation::kPreview) {
    Preview(state, c.name, chain, points);
  } else {
    Batch(state, c.name, chain, points);
  }
}

}  // namespace

// Every chain against the single dimension of its operation.
int main(int argc, char** argv) {
  std::vector<vesk::bench::RatioPair> ratios;
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { Run(state, c); })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    if (c.measured > 0) {
      ratios.emplace_back(
          c.name, c.operation == Operation::kPreview ? "BM_PreviewSingle" : "BM_BatchSingle");
    }
  }
  return vesk::bench::RunWithRatios(argc, argv, std::move(ratios));
}
