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
    ShowSteps();
  } catch (...) {
    StopForLackOfMemory(true);
  }
}

void TForm1::Button1Click() {
  try {
    OkSteps();
  } catch (...) {
    StopForLackOfMemory(true);
  }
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
