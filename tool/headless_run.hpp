// The dialog's road without a window, shared by batch mode and quick mode: FormShow,
// OK, and the close that follows it (Cancel first when OK refused an entry). The
// messages the dialog would have shown are kept for the caller to pass on.
#pragma once

#include <string>
#include <vector>

#include "tool/form1.hpp"
#include "ui/headless/headless_host.hpp"

namespace vesk {

// How a run ended. The numbers are the exit status of batch and quick mode.
enum class RunOutcome : int {
  kDrawn = 0,       // JWC_TEMP.TXT holds the answer
  kRejected = 1,    // a setting or the figure it gives was refused: nothing drawn
  kNotDrawn = 2,    // nothing to draw: the points are level, or no JWC_TEMP.TXT
  kSaveFailed = 3,  // the answer could not be written: JWC_TEMP.TXT as it was
};

class HeadlessRun {
 public:
  // exe_path: the folder both files live in, with a trailing separator.
  explicit HeadlessRun(std::u16string exe_path);
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  TForm1& form() { return form_; }
  // FormShow: reads JWC_TEMP.TXT and dorn.dat, or closes at once without the former.
  void Show();
  // OK and the close; Cancel before the close when OK kept the dialog open, and
  // neither when Show closed the dialog.
  RunOutcome ConfirmAndClose();
  // What the dialog would have shown, in order.
  std::vector<std::u16string> Messages() const;

 private:
  ui::HeadlessHost host_;
  TForm1 form_;
};

}  // namespace vesk
