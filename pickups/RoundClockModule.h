// What the round clock and the car's stopwatch share: the time at the top of the screen, the countdown and
// end-of-round announcements, pausing, the freeze's sleep and hiding when the round is left.
#pragma once

#include <string>
#include <string_view>

#include "core/bus/AbstractModule.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

class RoundClockModule : public AbstractModule {
public:
    static constexpr float TEXT_SIZE = 0.8f;
    static constexpr float TOP_MARGIN = 10.f;
    static constexpr float HIDE_SECONDS = 0.25f;

    bool paused = true;
    bool sleep = false;
    // The time at the top of the screen, or none.
    eng::Handle<Q2DString> uiText;

    void onDestroy() override;

    // A gold announcement in the middle of the screen that rises in, stays `seconds` and removes itself.
    static Q2DString* tweenText(std::string_view text, float seconds);

protected:
    // Leaving, starting, resuming, pausing and the freeze's sleep, which both clocks answer alike.
    void handleClockEvent(const PEventPtr& e);
    virtual void redraw(bool bounce) = 0;
    // The time at the top of the screen, x counted from its centre.
    void drawTime(const std::string& text, float x, FAlign align, bool bounce);
    static float halfScreenWidth();

    // Three announcements a second apart, from half a second on, and then the round starts.
    eng::Routine countdown(const char* first, const char* middle);
    eng::Routine showLater();
    // Pauses and, after the last announcement, goes back to the menu.
    void endRound(std::string text, float textSeconds, float delay);

private:
    eng::Routine toMenu(std::string text, float textSeconds, float delay);
    eng::Routine hide();
    eng::Routine timerSleep();

    float sleepLeft_ = 0.f;
};

}  // namespace ruckmill
