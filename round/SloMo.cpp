/*
 * Each call flips between normal and slowed time, going by the current time scale, and then
 * reports the scale to listeners.
 */
#include "round/SloMo.h"

#include "platform/time/Time.h"

namespace ruckmill {

void SloMo::toggleSlowMotion() {
    float scale = eng::Time::timeScale();
    // Only an exact 1 or the scale set here is switched; at another value, such as 0, nothing
    // changes but the event is still raised.
    if (scale == 1.f) {
        newTimeScale = scale / SLOW_FACTOR;
        eng::Time::setTimeScale(newTimeScale);
        eng::Time::setFixedDeltaTime(eng::Time::fixedDeltaTime() / SLOW_FACTOR);
        eng::Time::setMaximumDeltaTime(eng::Time::maximumDeltaTime() / SLOW_FACTOR);
    } else if (scale == newTimeScale) {
        eng::Time::setTimeScale(1.f);
        eng::Time::setFixedDeltaTime(eng::Time::fixedDeltaTime() * SLOW_FACTOR);
        eng::Time::setMaximumDeltaTime(eng::Time::maximumDeltaTime() * SLOW_FACTOR);
    }
    timeFlowChanged.raise(eng::Time::timeScale());
}

}  // namespace ruckmill
