/*
 * Sets the shared tier once on creation, from the override, the memory size or a fallback, in that
 * order.
 */
#include "core/boot/TheDevice.h"

#include "platform/os/Files.h"
#include "platform/os/Log.h"

namespace ruckmill {

// 721 gives 3, 720 and 513 give 2, 512 gives 1.
int32_t TheDevice::tierForMemory(int64_t megabytes) {
    if (megabytes > QUALITY_LOW_MEM_LIMIT) return 3;
    if (megabytes <= QUALITY_LOWEST_MEM_LIMIT) return 1;
    return 2;
}

void TheDevice::awake() {
    // An override outside 1 to 3 is ignored.
    if (tierOverride >= 1 && tierOverride <= 3) {
        performanceTier = tierOverride;
        return;
    }
    int64_t mb = eng::DeviceInfo::systemMemoryMegabytes();
    if (mb <= 0) {
        // Unknown memory: the middle tier rather than the weakest or the richest.
        eng::Log::warning("the system memory size is unknown; performance tier 2");
        performanceTier = 2;
        return;
    }
    performanceTier = tierForMemory(mb);
}

}  // namespace ruckmill
