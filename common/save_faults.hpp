// The test seams of the atomic save: a refused step and a pretend clock for its retries.
#pragma once

#include <optional>

#include "common/save_failure.hpp"
#include "common/save_retry.hpp"

namespace vesk::detail {

// The steps of every save (SaveTextLines, SaveFileBytes, SaveFileBlocks), in order, for
// fault-injection tests.
enum SaveStep : int {
  kSaveStepCreate = 1,  // create the temporary file
  kSaveStepWrite,       // write the bytes (a failure leaves half of them written)
  kSaveStepFlush,       // flush them to the disk
  kSaveStepClose,       // close the temporary file
  kSaveStepRename,      // rename it over the target
  kSaveStepCount = kSaveStepRename,
};

// Makes the next save fail at the given step as if the system had refused
// it for the reason `why`; 0 disarms. At the rename step the refusal repeats for the
// first `times` attempts (the rename is retried while the file is in use), so that a
// hold that ends and one that outlasts the retries can both be shown. The fault is used
// up by that one call, whether or not it got so far.
void SetSaveFaultForTesting(int step, SaveFailure why = SaveFailure::kOther, int times = 1);

// Makes the rename's retries wait by clock instead of the system's, so that a test of a
// file held for good need not wait two seconds; nullopt gives the system's back. Stays
// set until the next call; the clock's functions must outlive the saves that use it.
void SetSaveClockForTesting(std::optional<RetryClock> clock);

}  // namespace vesk::detail
