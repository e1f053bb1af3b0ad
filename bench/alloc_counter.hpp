// Counts the bytes held on the heap, so a benchmark can report peak memory beside time.
#pragma once

#include <cstddef>

namespace vesk::bench {

size_t HeapInUse();
size_t HeapPeak();
void ResetHeapPeak();  // the peak restarts from what is in use now

}  // namespace vesk::bench
