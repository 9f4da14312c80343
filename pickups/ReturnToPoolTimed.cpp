#include "pickups/ReturnToPoolTimed.h"

#include "pickups/PropBreakPool.h"

namespace ruckmill {

// Parking stops the wait with every other routine of the piece, so only a fresh loan restarts it.
void ReturnToPoolTimed::onEnable() {
    stopRoutine("returnLater");
    startRoutine(returnLater(), "returnLater");
}

eng::Routine ReturnToPoolTimed::returnLater() {
    co_await eng::WaitSeconds(returnTime);
    PropBreakPool::returnToPool(&gameObject());
}

}  // namespace ruckmill
