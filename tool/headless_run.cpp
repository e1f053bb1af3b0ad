#include "tool/headless_run.hpp"

#include <utility>

namespace vesk {

HeadlessRun::HeadlessRun(std::u16string exe_path, RunMode mode)
    : form_(host_, std::move(exe_path)) {
  form_.ChainMode = mode == RunMode::kChain;
}

void HeadlessRun::Show() { form_.FormShow(); }

void HeadlessRun::ShowFrom(const std::optional<std::string>& temp_bytes,
                           const std::optional<TextLines>& settings) {
  form_.FormShowFrom(temp_bytes, settings);
}

// A verdict that names no drawing comes from an OK that ran out of memory: it closed
// the dialog, and nothing was drawn.
RunOutcome HeadlessRun::ConfirmAndClose(const RunOptions& options) {
  RunOutcome outcome = RunOutcome::kNotDrawn;
  if (!host_.closed) {  // closed at once when there is no exchange file
    const Verdict verdict = form_.Button1Click();
    if (verdict.Confirms()) {
      outcome = form_.RunConfirmed(verdict, options);
      host_.Close();
    } else if (verdict.kind != VerdictKind::kNoDrawing) {
      outcome = RunOutcome::kRejected;
    }
    if (!host_.closed) {  // a refused entry keeps the dialog open
      form_.Button2Click();
    }
  }
  form_.FormClose();
  return outcome;
}

std::vector<std::u16string> HeadlessRun::Messages() const {
  std::vector<std::u16string> texts;
  for (const auto& message : host_.messages) {
    texts.push_back(message.text);
  }
  return texts;
}

RunReport RunBatch(const std::u16string& exe_path, RunMode mode) {
  HeadlessRun run(exe_path, mode);
  run.Show();
  RunReport report;
  report.outcome = run.ConfirmAndClose({.Notice = false, .SaveSettings = true});
  report.messages = run.Messages();
  if (run.form().DatSaveFailed) {
    report.messages.emplace_back(
        u"設定を dorn.dat に保存できませんでした。次回は前の設定で始まります");
  }
  return report;
}

}  // namespace vesk
