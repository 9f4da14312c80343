// The round clock: 60 seconds of real time in the Normal and printer modes, the start countdown's
// announcements (also in the relaxed mode), bonus seconds, the freeze's sleep, the last ticks and the
// end of the round.
#pragma once

#include "core/bus/AbstractModule.h"
#include "pickups/ScreenTexts.h"

namespace ruckmill {

class TimerModule : public AbstractModule {
public:
    static constexpr float ROUND_LENGTH = 60.f;
    static constexpr int END_COUNTER = 5;

    float gameLength = ROUND_LENGTH;
    bool paused = true;
    bool sleep = false;
    float timer = ROUND_LENGTH;
    int timerSeconds = 60;
    ScreenText uiText;
    int endCounter = END_COUNTER;
    bool ended = false;
    Announcements announcements;

    void handleEvent(const PEventPtr& thisEvent) override;
    void update() override;
    void onDestroy() override;

    void addTime(float seconds);
    std::string buildString() const { return clockText(timerSeconds); }

private:
    void redraw(bool bounce);
    void tweenText(const std::string& text) { announcements.announce(text, 1.f); }
    eng::Routine countdown();
    eng::Routine showClockLater();
    eng::Routine gameOver();
    eng::Routine hide();
    eng::Routine startTutorialLater(int lesson);
    eng::Routine timerSleep();

    float sleepLeft_ = 0.f;
};

}  // namespace ruckmill
