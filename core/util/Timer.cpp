/*
 * Counts down by frame time and calls one listener when the time runs out, then either loops or
 * lets the listener go. setTimer() arms the countdown and update() drives it. A timer moves
 * between the shared pause and resume events as its own state changes, and it leaves both before
 * its object goes.
 */
#include "core/util/Timer.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace ruckmill {

Timer* Timer::create() { return eng::GameObject::create("Timer")->addComponent<Timer>(); }

Timer* Timer::doThisAndSelfDestruct(float timerDuration, Action onCompleteCallback) {
    // Written as a negated comparison so that a NaN duration is turned away too.
    if (!(timerDuration > 0.f) || !onCompleteCallback) return nullptr;
    Timer* timer = create();
    // The listener belongs to the timer, so the timer is alive whenever it runs.
    timer->setTimer(
        timerDuration,
        [timer, callback = std::move(onCompleteCallback)]() {
            callback();
            // destroy() empties timerReachedZero_, but update() is running its own copy of this
            // lambda, so the captures last until the call returns.
            timer->destroy();
        },
        false);
    return timer;
}

void Timer::awake() { globalPauseEvent.removeThenAdd(this, &Timer::pause); }

void Timer::setTimer(float timerWait, Action eventListener, bool autoLoop) {
    // update() compares this stamp after the listener returns, to see whether the listener armed
    // the timer again.
    timerSetOnFrame = eng::Time::frameCount();
    timerReachedZero_ = std::move(eventListener);
    timeLeft_ = lastTimerWait = timerWait;
    isLooping = autoLoop;
    running_ = true;
}

void Timer::pause() {
    paused = true;
    globalPauseEvent.remove(this, &Timer::pause);
    // A timer paused by a direct call is listed here as well, so globalResume() wakes it too.
    globalResumeEvent.removeThenAdd(this, &Timer::resume);
}

void Timer::resume() {
    paused = false;
    globalResumeEvent.remove(this, &Timer::resume);
    globalPauseEvent.removeThenAdd(this, &Timer::pause);
}

void Timer::setGloballyPauseable(bool value) {
    globallyPauseable_ = value;
    // Both events are left first, so the timer ends up on just the one that fits its current
    // state.
    leaveGlobalEvents();
    if (!value) return;
    if (paused)
        globalResumeEvent.add(this, &Timer::resume);
    else
        globalPauseEvent.add(this, &Timer::pause);
}

void Timer::resetClear() {
    timerReachedZero_ = nullptr;
    isLooping = false;
    paused = false;
    running_ = false;
}

void Timer::leaveGlobalEvents() {
    globalPauseEvent.remove(this, &Timer::pause);
    globalResumeEvent.remove(this, &Timer::resume);
}

void Timer::destroy() {
    leaveGlobalEvents();
    running_ = false;
    timerReachedZero_ = nullptr;
    eng::GameObject::destroy(&gameObject());
}

void Timer::onDestroy() {
    leaveGlobalEvents();
    running_ = false;
    timerReachedZero_ = nullptr;
}

void Timer::update() {
    if (paused || !running_) return;
    timeLeft_ -= eng::Time::deltaTime();
    if (timeLeft_ > 0.f) return;
    running_ = false;
    // The listener may re-arm or destroy this timer; keep it alive while it runs.
    Action listener = timerReachedZero_;
    if (listener) listener();
    // A listener that called setTimer() has already set the new time and callback; going on would
    // overwrite or clear them.
    if (timerSetOnFrame == eng::Time::frameCount()) return;
    if (isLooping) {
        running_ = true;
        // Time past zero is not carried over: a 1 second loop that ends at -0.02 starts again from
        // 1.
        timeLeft_ = lastTimerWait;
    } else {
        timerReachedZero_ = nullptr;
    }
}

}  // namespace ruckmill
