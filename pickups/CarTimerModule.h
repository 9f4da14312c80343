// The car mode's stopwatch: counts up in game time from the start until the car is wrecked, and saves
// the time.
#pragma once

#include <string>

#include "pickups/RoundClockModule.h"

namespace ruckmill {

class CarTimerModule : public RoundClockModule {
public:
    float timer = 0.f;
    float lastDrawTime = 0.f;
    float minDrawTime = 0.05f;

    // Minutes, two-digit seconds and tenths: 0:12:3. The score display shows car times in this form too.
    static std::string buildString(float seconds);

    void handleEvent(const PEventPtr& thisEvent) override;
    void update() override;

private:
    void redraw(bool bounce) override;

    bool redrawPending_ = false;
};

}  // namespace ruckmill
