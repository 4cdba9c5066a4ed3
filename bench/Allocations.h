#pragma once
// Heap allocations counted: the benchmark executable replaces the global operator new with one
// that counts each call and then allocates as usual (Allocations.cpp). Counting only: nothing
// else about allocation changes.
#include <cstdint>

namespace aula::bench {

// Allocations through operator new (every form) since the program started, on every thread.
uint64_t AllocationCount();

}  // namespace aula::bench
