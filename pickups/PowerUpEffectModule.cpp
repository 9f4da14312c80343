/*
 * Drops the game's time scale on a power-up event, holds it for a stretch of real time and then
 * raises it frame by frame to 1. slowDown and speedUp both climb through rampStep, and remember
 * stores the physics step before the first change, so that rampStep can put it back at the end. A
 * pause stops the routines and keeps the scale; a resume starts from that scale with the climb
 * alone.
 */
#include "pickups/PowerUpEffectModule.h"

#include <algorithm>

#include "core/bus/PayloadCheck.h"
#include "platform/time/Time.h"

namespace ruckmill {

void PowerUpEffectModule::remember() {
    // A second power-up during the effect must not take the slowed step for the original.
    if (!active_) originalStep_ = eng::Time::fixedDeltaTime();
    active_ = true;
}

void PowerUpEffectModule::handleEvent(const PEventPtr& thisEvent) {
    AbstractModule::handleEvent(thisEvent);
    switch (thisEvent->m_event) {
        case PEvent::ActivatePoweUp:
            if (auto on = payloadAs<BoolPEventObject>(thisEvent); on && on->m_bool) {
                stopAllRoutines();
                remember();
                startRoutine(slowDown());
            }
            break;
        case PEvent::Pause:
            stopAllRoutines();
            pausedScale_ = eng::Time::timeScale();
            break;
        case PEvent::Resume:
            eng::Time::setTimeScale(pausedScale_);
            if (pausedScale_ < 1.f) {
                remember();
                startRoutine(speedUp());
            }
            break;
        case PEvent::ExitGame:
            eng::Time::setTimeScale(1.f);
            break;
        default:
            break;
    }
}

eng::Routine PowerUpEffectModule::slowDown() {
    eng::Time::setTimeScale(targetTimeScale);
    co_await eng::WaitRealSeconds(slowDownLength);
    while (!rampStep()) co_await eng::WaitFrames(1);
}

eng::Routine PowerUpEffectModule::speedUp() {
    do co_await eng::WaitFrames(1);
    while (!rampStep());
}

bool PowerUpEffectModule::rampStep() {
    // Unscaled time keeps the climb from being slowed by the very scale it raises: at 5 per second
    // the way from 0.05 to 1 takes about 0.19 real seconds.
    float scale = std::min(1.f, eng::Time::timeScale() + slowDownSpeedUpRate * eng::Time::unscaledDeltaTime());
    if (scale < 1.f) {
        eng::Time::setTimeScale(scale);
        if (scale > 0.f) eng::Time::setFixedDeltaTime(originalStep_ / scale);
        return false;
    }
    eng::Time::setTimeScale(1.f);
    if (active_) eng::Time::setFixedDeltaTime(originalStep_);
    active_ = false;
    return true;
}

}  // namespace ruckmill
