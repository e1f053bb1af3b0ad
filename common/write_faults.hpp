// A test seam for the system's write calls that a save makes: they can be made to take
// only a few bytes each, as a slow device or a signal may, and one of them can be made
// to fail as on a full disk. Disarmed (the state at start) it lets every call through.
#pragma once

#include <cstddef>

namespace vesk::detail {

// From now on every write call of a save takes at most max_bytes (0: all it is given),
// and the failing_call-th of them, counted from this call and 1-based, fails (0:
// none). Stays armed until the next call; (0, 0) disarms.
void SetWriteFaultForTesting(size_t max_bytes, int failing_call);

// The write calls made since SetWriteFaultForTesting, the failed one included.
int WriteCallsForTesting();

// For the save: called before each write call with the bytes it is about to write.
// Lowers bytes to the armed limit and returns false when this call is the one to fail.
bool TakeWriteCall(size_t& bytes);

}  // namespace vesk::detail
