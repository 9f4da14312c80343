// The car mode's stopwatch: counts up in game time from the start until the car is wrecked, and saves
// the time.
#pragma once

#include "pickups/RoundClockModule.h"

namespace ruckmill {

class CarTimerModule : public RoundClockModule {
public:
    float timer = 0.f;
    float lastDrawTime = 0.f;
    float minDrawTime = 0.05f;

    static std::string buildString(float seconds) { return stopwatchText(seconds); }

    void handleEvent(const PEventPtr& thisEvent) override;
    void update() override;

private:
    void redraw(bool bounce) override;

    bool redrawPending_ = false;
};

}  // namespace ruckmill
