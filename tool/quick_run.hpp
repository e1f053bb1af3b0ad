// Quick mode: one confirmed run with the settings of the dialog's last OK, without a
// window, for drawing dimension after dimension. dorn.dat is only read. Every outcome
// also reaches Jw_cad through JWC_TEMP.TXT, in the encoding the answer would have:
// a drawn answer opens with a notice line ("h#"), which Jw_cad shows while it draws;
// a run that draws nothing leaves one error line ("he"), which Jw_cad shows instead.
#pragma once

#include <string>

#include "tool/run_outcome.hpp"

namespace vesk {

// exe_path: the folder of JWC_TEMP.TXT and dorn.dat, with a trailing separator. Each
// file is read once. Never throws: a run that runs out of memory still answers Jw_cad
// with its error line when that can be written. When the error line cannot be written
// the outcome is kSaveFailed, and JWC_TEMP.TXT stays as it was.
// In chain mode the words name the chain's batch files.
RunReport RunQuick(const std::u16string& exe_path, RunMode mode = RunMode::kSingle);

}  // namespace vesk
