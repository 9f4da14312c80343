// A stopwatch of game time, made on first use as a scene object of its own; kept for content that may use it.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace ruckmill {

class StopWatch : public eng::Component {
public:
    static StopWatch& get();

    void update() override;
    // Not start(): that name is the component's own hook.
    void startAt(float from = 0.f);
    void pause();
    void resume() { paused = false; }
    void stop() { setEnabled(false); }
    void clear();
    void record() { recordedTime = elapsed; }
    // "mm:ss:hh", or "ss:hh" under a minute, or "--:--:--" for exactly nothing.
    static std::string format(float seconds);
    std::string text() const { return format(elapsed); }

    float elapsed = 0.f;
    float recordedTime = 0.f;
    bool paused = true;

private:
    static inline eng::Handle<StopWatch> instance_;
};

}  // namespace ruckmill
