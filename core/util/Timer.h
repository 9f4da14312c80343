// A countdown component with one listener, optional looping, and a pause that all timers share.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class Timer : public eng::Component {
public:
    using Action = std::function<void()>;

    static inline eng::Event<> globalPauseEvent;
    static inline eng::Event<> globalResumeEvent;

    // A new object named "Timer" carrying a timer.
    static Timer* create();
    static void globalPause() { globalPauseEvent.raise(); }
    static void globalResume() { globalResumeEvent.raise(); }
    // A one-shot timer that calls back once and removes itself; none for a non-positive duration or no callback.
    static Timer* doThisAndSelfDestruct(float timerDuration, Action onCompleteCallback);

    bool isLooping = false;
    bool paused = false;
    float lastTimerWait = 0.f;
    int64_t timerSetOnFrame = -1;

    float timeLeft() const { return timeLeft_; }
    bool running() const { return running_; }
    bool globallyPauseable() const { return globallyPauseable_; }
    void setGloballyPauseable(bool value);

    void setTimer(float timerWait, Action eventListener, bool autoLoop);
    void pause();
    void resume();
    void resetClear();
    void destroy();

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void leaveGlobalEvents();

    Action timerReachedZero_;
    float timeLeft_ = 0.f;
    bool running_ = false;
    bool globallyPauseable_ = false;
};

}  // namespace ruckmill
