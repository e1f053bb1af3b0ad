#include "tool/headless_run.hpp"

#include <utility>

namespace vesk {

HeadlessRun::HeadlessRun(std::u16string exe_path) : form_(host_, std::move(exe_path)) {}

void HeadlessRun::Show() { form_.FormShow(); }

RunOutcome HeadlessRun::ConfirmAndClose() {
  form_.Button1Click();
  const bool confirmed = host_.closed;  // a refused entry keeps the dialog open
  if (!confirmed) {
    form_.Button2Click();
  }
  form_.FormClose();
  if (!confirmed) {
    return RunOutcome::kRejected;
  }
  return form_.LastRun() == TForm1::RunResult::kDrawn ? RunOutcome::kDrawn : RunOutcome::kNotDrawn;
}

std::vector<std::u16string> HeadlessRun::Messages() const {
  std::vector<std::u16string> texts;
  for (const auto& message : host_.messages) {
    texts.push_back(message.text);
  }
  return texts;
}

}  // namespace vesk
