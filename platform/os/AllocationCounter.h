// Heap allocation figures for benchmarks and the quiet-frame test; counting works where the counting
// operator new is linked in (the runner and the allocation test), and reads zero elsewhere.
#pragma once

#include <cstdint>

namespace eng {

struct AllocationCounter {
    static uint64_t count();
    static bool enabled();
    // Peak resident memory of the process in kilobytes.
    static long peakResidentKilobytes();
};

namespace detail {
extern uint64_t g_allocationCount;
extern bool g_allocationCountingLinked;
}  // namespace detail

}  // namespace eng
