// The car mode's stopwatch: counts up in game time from the start until the car is wrecked, and saves
// the time.
#pragma once

#include "core/bus/AbstractModule.h"
#include "pickups/ScreenTexts.h"

namespace ruckmill {

class CarTimerModule : public AbstractModule {
public:
    bool paused = true;
    bool sleep = false;
    float timer = 0.f;
    ScreenText uiText;
    float lastDrawTime = 0.f;
    float minDrawTime = 0.05f;
    Announcements announcements;

    static std::string buildString(float seconds) { return stopwatchText(seconds); }

    void handleEvent(const PEventPtr& thisEvent) override;
    void update() override;
    void onDestroy() override;

private:
    void redraw(bool bounce);
    void tweenText(const std::string& text, float seconds) { announcements.announce(text, seconds); }
    eng::Routine countdown();
    eng::Routine showLater();
    eng::Routine gameOver();
    eng::Routine hide();
    eng::Routine timerSleep();

    float sleepLeft_ = 0.f;
    bool redrawPending_ = false;
};

}  // namespace ruckmill
