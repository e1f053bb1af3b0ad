// How one run of the tool ended, for the dialog, batch mode and quick mode alike. The
// numbers are the exit status of batch and quick mode.
#pragma once

#include <string>
#include <vector>

namespace vesk {

enum class RunOutcome : int {
  kDrawn = 0,       // JWC_TEMP.TXT holds the answer
  kRejected = 1,    // a setting or the figure it gives was refused: nothing drawn
  kNotDrawn = 2,    // nothing to draw: the points are level, or no JWC_TEMP.TXT
  kSaveFailed = 3,  // the answer could not be written: JWC_TEMP.TXT as it was
};

// What a run draws: the single dimension of points 1 to 4, or a chain of heights.
enum class RunMode {
  kSingle,  // vesk.bat, vesk-repeat.bat
  kChain,   // vesk-chain.bat, vesk-chain-repeat.bat
};

// What a confirmed run does besides drawing.
struct RunOptions {
  bool Notice = false;       // the answer opens with a notice line naming the value
  bool SaveSettings = true;  // dorn.dat is saved, as the dialog's OK does
};

// A run without a window: how it ended and what the dialog would have shown, in order,
// for standard error.
struct RunReport {
  RunOutcome outcome = RunOutcome::kNotDrawn;
  std::vector<std::u16string> messages;
};

}  // namespace vesk
