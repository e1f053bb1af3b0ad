// One update of the dialog's preview on the bundled sample (samples/JWC_TEMP.TXT with
// samples/dorn.dat): OK's verdict with its figure, the figure written, read back from
// memory, and the scene. Each keystroke in the dialog costs one update, so it must stay
// well inside a frame (goal: under 1 ms). Baselines in the same run: the verdict alone
// (BM_Judge: the checks and the figure) and reading the sample's exchange file
// (BM_ReadSample), the work the dialog does once when it opens.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ratio_reporter.hpp"
#include "common/utf.hpp"
#include "tool/form1.hpp"
#include "tool/preview.hpp"
#include "ui/headless/headless_host.hpp"

namespace {

const std::u16string kSamples = vesk::Utf8ToUtf16(VESK_SAMPLES_DIR "/");

// The dialog as it opens on the sample: the drawing read, the settings restored.
struct SampleDialog {
  vesk::ui::HeadlessHost host;
  vesk::TForm1 form{host, kSamples};
  SampleDialog() { form.FormShow(); }
};

void BM_PreviewUpdate(benchmark::State& state) {
  SampleDialog dialog;
  if (!vesk::BuildPreview(dialog.form).HasFigure()) {
    state.SkipWithError("the sample gives no figure");
    return;
  }
  vesk::PreviewBuilder builder;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    vesk::Preview preview = builder.Build(dialog.form);
    benchmark::DoNotOptimize(preview);
  }
}

void BM_Judge(benchmark::State& state) {
  SampleDialog dialog;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    vesk::Verdict verdict = dialog.form.Judge();
    benchmark::DoNotOptimize(verdict);
  }
}

void BM_ReadSample(benchmark::State& state) {
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    vesk::TJGdata jg;
    jg.OpenTempFile(kSamples + u"JWC_TEMP.TXT");
    benchmark::DoNotOptimize(jg.EntN);
  }
}

BENCHMARK(BM_PreviewUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Judge)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReadSample)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return vesk::bench::RunWithRatios(
      argc, argv, {{"BM_PreviewUpdate", "BM_Judge"}, {"BM_PreviewUpdate", "BM_ReadSample"}});
}
