// The dialog's road without a window, shared by batch mode and quick mode: FormShow,
// OK, and then the confirmed run, or Cancel when OK refused an entry; then the close.
// The messages the dialog would have shown are kept for the caller to pass on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/textfile.hpp"
#include "tool/form1.hpp"
#include "tool/run_outcome.hpp"
#include "ui/headless/headless_host.hpp"

namespace vesk {

class HeadlessRun {
 public:
  // exe_path: the folder both files live in, with a trailing separator.
  HeadlessRun(std::u16string exe_path, RunMode mode);
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  TForm1& form() { return form_; }
  // FormShow: reads JWC_TEMP.TXT and dorn.dat, or closes at once without the former.
  void Show();
  // The same with both files' contents read already.
  void ShowFrom(const std::optional<std::string>& temp_bytes,
                const std::optional<TextLines>& settings);
  // OK, then the confirmed run with these options, or Cancel when OK kept the dialog
  // open; then the close. Nothing but the close when Show closed the dialog.
  RunOutcome ConfirmAndClose(const RunOptions& options);
  // What the dialog would have shown, in order.
  std::vector<std::u16string> Messages() const;

 private:
  ui::HeadlessHost host_;
  TForm1 form_;
};

// Batch mode: one run as the dialog's OK would make it with the settings of dorn.dat,
// dorn.dat saved afterwards (a failed save of it is told, the outcome stays the
// drawing's).
RunReport RunBatch(const std::u16string& exe_path, RunMode mode = RunMode::kSingle);

}  // namespace vesk
