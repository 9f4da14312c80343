/*
 * Counts real time in seconds and returns whole milliseconds, cut rather than rounded. Starting
 * again restarts the count.
 */
#include "core/boot/BootupTimer.h"

#include "platform/time/Time.h"

namespace ruckmill {

void BootupTimer::start() {
    running_ = true;
    startedAt_ = eng::Time::realTimeAsDouble();
}

void BootupTimer::end() { running_ = false; }

int64_t BootupTimer::getTime() {
    if (!running_) return 0;
    return static_cast<int64_t>((eng::Time::realTimeAsDouble() - startedAt_) * 1000.0);
}

}  // namespace ruckmill
