/*
 * Holds the counters that the counting operator new raises, and asks the system and the C library
 * for memory figures.
 */
#include "platform/os/AllocationCounter.h"

#include <malloc.h>
#include <sys/resource.h>

namespace eng {
namespace detail {
// Constant initialisation lets allocations made by static constructors count too.
uint64_t g_allocationCount = 0;
uint64_t g_bulletAllocationCount = 0;
bool g_allocationCountingLinked = false;
thread_local bool t_allocationsIgnored = false;
}  // namespace detail

uint64_t AllocationCounter::count() { return detail::g_allocationCount + detail::g_bulletAllocationCount; }
uint64_t AllocationCounter::bulletCount() { return detail::g_bulletAllocationCount; }
void AllocationCounter::ignoreThisThread() { detail::t_allocationsIgnored = true; }
bool AllocationCounter::enabled() { return detail::g_allocationCountingLinked; }

long AllocationCounter::peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux already reports this in kilobytes.
    return usage.ru_maxrss;
}

long AllocationCounter::heapInUseKilobytes() {
    struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped separately and appear only in hblkhd, so both are added.
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

}  // namespace eng
