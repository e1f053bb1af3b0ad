// Quick mode: one confirmed run with the settings of the dialog's last OK, without a
// window, for drawing dimension after dimension. dorn.dat is only read. Every outcome
// also reaches Jw_cad through JWC_TEMP.TXT, in the encoding the answer would have:
// a drawn answer opens with a notice line ("h#"), which Jw_cad shows while it draws;
// a run that draws nothing leaves one error line ("he"), which Jw_cad shows instead.
#pragma once

#include <string>
#include <vector>

#include "tool/headless_run.hpp"

namespace vesk {

struct QuickRunResult {
  RunOutcome outcome = RunOutcome::kDrawn;
  std::vector<std::u16string> messages;  // for standard error; none when drawn
};

// exe_path: the folder of JWC_TEMP.TXT and dorn.dat, with a trailing separator.
QuickRunResult RunQuick(const std::u16string& exe_path);

// The notice of a drawn answer, one line: «寸法 3,640 を前回の設定で作図しました（設定の
// 変更は vesk.bat）» for the value text «3,640».
std::u16string QuickNotice(const std::u16string& value_text);

}  // namespace vesk
