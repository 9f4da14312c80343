#include "platform/os/AllocationCounter.h"

#include <sys/resource.h>

namespace eng {
namespace detail {
uint64_t g_allocationCount = 0;
bool g_allocationCountingLinked = false;
}  // namespace detail

uint64_t AllocationCounter::count() { return detail::g_allocationCount; }
bool AllocationCounter::enabled() { return detail::g_allocationCountingLinked; }

long AllocationCounter::peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace eng
