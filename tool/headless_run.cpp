/*
 * Drives a TForm1 on a HeadlessHost, reads the host's closed flag to learn whether OK was
 * accepted, and turns the result into a RunOutcome.
 */
#include "tool/headless_run.hpp"

#include <utility>

namespace vesk {

// host_ is declared before form_, so it already exists when the form takes its reference.
HeadlessRun::HeadlessRun(std::u16string exe_path) : form_(host_, std::move(exe_path)) {}

void HeadlessRun::Show() { form_.FormShow(); }

RunOutcome HeadlessRun::ConfirmAndClose() {
  const bool shown = !host_.closed;  // closed at once when there is no exchange file
  if (shown) {
    form_.Button1Click();
  }
  const bool confirmed = shown && host_.closed;  // a refused entry keeps the dialog open
  if (shown && !confirmed) {
    form_.Button2Click();
  }
  form_.FormClose();
  // Tested before LastRun(), which is still kNotRun after a refusal and would come out as
  // kNotDrawn.
  if (shown && !confirmed) {
    return RunOutcome::kRejected;
  }
  switch (form_.LastRun()) {
    case TForm1::RunResult::kDrawn:
      return RunOutcome::kDrawn;
    case TForm1::RunResult::kSaveFailed:
      return RunOutcome::kSaveFailed;
    case TForm1::RunResult::kNotRun:
    case TForm1::RunResult::kNoExchangeFile:
    case TForm1::RunResult::kZeroDimension:
      break;
  }
  return RunOutcome::kNotDrawn;
}

std::vector<std::u16string> HeadlessRun::Messages() const {
  std::vector<std::u16string> texts;
  for (const auto& message : host_.messages) {
    texts.push_back(message.text);
  }
  return texts;
}

}  // namespace vesk
