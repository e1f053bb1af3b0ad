// A counting operator new for the fault loops: it counts the allocations an operation
// makes and can make one of them fail. Linked into the fault-loop tests only, where it
// replaces the global operator new and delete of the whole program.
#pragma once

#include <cstdint>

namespace vesk::testing {

// From now on the allocations are counted, and the fail_at-th of them (1-based; 0:
// none) throws std::bad_alloc.
void ArmAllocationFault(int64_t fail_at);

struct AllocationCount {
  int64_t made = 0;     // allocations counted, the failed one included
  bool failed = false;  // the armed one was reached
};

// Stops counting and failing; what the armed span made.
AllocationCount DisarmAllocationFault();

}  // namespace vesk::testing
