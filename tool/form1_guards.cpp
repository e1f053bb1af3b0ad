// The event handlers that the window and batch mode call. Each runs its work under one
// guard, so that running out of memory ends the step with a message instead of an
// exception thrown through a window procedure or out of batch mode. What the work got
// done stays done: both files are replaced whole or not at all.
#include "tool/form1.hpp"

namespace vesk {
namespace {

constexpr char16_t kOutOfMemory[] = u"メモリが不足しているため、処理を中止しました。";

}  // namespace

void TForm1::FormShow() {
  try {
    ShowSteps(nullptr, nullptr);
  } catch (...) {
    StopForLackOfMemory(true);
  }
}

void TForm1::FormShowFrom(const std::optional<std::string>& temp_bytes,
                          const std::optional<TextLines>& settings) {
  try {
    ShowSteps(&temp_bytes, &settings);
  } catch (...) {
    StopForLackOfMemory(true);
  }
}

// A verdict that ran out of memory confirms nothing.
Verdict TForm1::Button1Click() {
  try {
    return OkSteps();
  } catch (...) {
    StopForLackOfMemory(true);
    return Verdict();
  }
}

// The run stops where memory ran out; both files are then whole, old or new, and the
// outcome is what was done by then.
RunOutcome TForm1::RunConfirmed(const Verdict& verdict, const RunOptions& options) {
  RunOutcome outcome = RunOutcome::kNotDrawn;
  try {
    ConfirmedSteps(verdict, options, outcome);
  } catch (...) {
    StopForLackOfMemory(false);
  }
  return outcome;
}

void TForm1::FormClose() {
  try {
    CloseSteps();
  } catch (...) {
    StopForLackOfMemory(false);  // closing already
  }
}

// Only std::bad_alloc can reach here. The exchange object goes, so that nothing more is
// drawn, and with it the dialog, which has nothing left to offer; the message itself
// needs memory and is skipped when there is none.
void TForm1::StopForLackOfMemory(bool close) {
  OKflag = false;
  JG.reset();
  try {
    host_.ShowMessage(kOutOfMemory, ui::MessageKind::kInformation);
  } catch (...) {
  }
  if (close) {
    host_.Close();
  }
}

}  // namespace vesk
