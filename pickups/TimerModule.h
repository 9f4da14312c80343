// The round clock: 60 seconds of real time in the Normal and printer modes, the start countdown's
// announcements (also in the relaxed mode), bonus seconds, the freeze's sleep, the last ticks and the
// end of the round.
#pragma once

#include <string>

#include "pickups/RoundClockModule.h"

namespace ruckmill {

class TimerModule : public RoundClockModule {
public:
    static constexpr float ROUND_LENGTH = 60.f;
    static constexpr int END_COUNTER = 5;

    float gameLength = ROUND_LENGTH;
    float timer = ROUND_LENGTH;
    int timerSeconds = 60;
    int endCounter = END_COUNTER;
    bool ended = false;

    void handleEvent(const PEventPtr& thisEvent) override;
    void update() override;

    void addTime(float seconds);
    std::string buildString() const { return clockText(timerSeconds); }
    // Minutes and two-digit seconds: 1:00, 0:59, 0:05.
    static std::string clockText(int wholeSeconds);

private:
    void redraw(bool bounce) override;
    eng::Routine startTutorialLater(int lesson);
};

}  // namespace ruckmill
