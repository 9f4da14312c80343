// Heap allocation figures for benchmarks and the quiet-frame test; counting works where the counting
// operator new is linked in (the runner and the allocation test), and reads zero elsewhere.
#pragma once

#include <cstdint>

namespace eng {

struct AllocationCounter {
    // Every counted allocation: operator new's and Bullet's own (which bypass it).
    static uint64_t count();
    // Bullet's alone, through its custom allocator hook.
    static uint64_t bulletCount();
    static bool enabled();
    // Leaves the calling thread's allocations out: the figures are the frame's, and a worker's would land
    // in whatever frame happens to be running (and race on the counts).
    static void ignoreThisThread();
    // Peak resident memory of the process in kilobytes.
    static long peakResidentKilobytes();
    // The heap's bytes in use now, in kilobytes, as the C library's allocator counts them (what a leak grows
    // while the peak stays put); 0 where it cannot tell.
    static long heapInUseKilobytes();
};

namespace detail {
extern uint64_t g_allocationCount;
extern uint64_t g_bulletAllocationCount;
extern bool g_allocationCountingLinked;
extern thread_local bool t_allocationsIgnored;
}  // namespace detail

}  // namespace eng
