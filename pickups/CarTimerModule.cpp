/*
 * Runs the stopwatch of the car mode: update adds up the play time, and GameOver saves it and
 * shows it as the result.
 */
#include "pickups/CarTimerModule.h"

#include <cmath>

#include "core/Constants.h"
#include "core/Hubward.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/time/Time.h"

namespace ruckmill {

void CarTimerModule::handleEvent(const PEventPtr& e) {
    // In any other mode the module switches itself off; EnterGame in car mode switches it on
    // again.
    if (Hubward::gameMode() != GameMode::Car) {
        setEnabled(false);
        return;
    }
    switch (e->m_event) {
        case PEvent::EnterGame:
            setEnabled(true);
            // Time stands still from here until paused is cleared.
            paused = true;
            sleep = false;
            timer = 0.f;
            break;
        case PEvent::GameOver:
            // Draws the final time directly, as the last throttled redraw may be behind it.
            redraw(false);
            SaveManager::saveValue(DataKeys::LAST_TIME, timer);
            endRound("DESTROYED IN " + buildString(timer), 2.f, 2.5f);
            break;
        case PEvent::StartCountdown:
            startRoutine(countdown(Constants::COUNTDOWN_CAR_START_TEXT, Constants::COUNTDOWN_MIDDLE_TEXT_CAR),
                         "countdown");
            startRoutine(showLater(), "showStopwatch");
            break;
        default:
            handleClockEvent(e);
            break;
    }
}

void CarTimerModule::update() {
    // The redraw asked for in an earlier frame.
    if (redrawPending_) {
        redrawPending_ = false;
        redraw(false);
    }
    if (Hubward::gameMode() != GameMode::Car || paused || sleep) return;
    timer += eng::Time::deltaTime();
    float now = eng::Time::time();
    // Limits how often the text is rebuilt; the time itself still grows every frame, and the
    // drawing waits for the next update.
    if (now > lastDrawTime + minDrawTime) {
        lastDrawTime = now;
        redrawPending_ = true;
    }
}

std::string CarTimerModule::buildString(float seconds) {
    // Whole hundredths first, so 12.3 (stored as 12.2999...) keeps its tenth; then tenths rounded down.
    long hundredths = std::isfinite(seconds) && seconds > 0.f ? std::lround(static_cast<double>(seconds) * 100.0) : 0;
    // For 75.38 s, 7538 hundredths give 753 tenths, so m is 1, s is 15, d is 3 and the text is
    // "1:15:3". Negative or non-finite input gives "0:00:0".
    long tenths = hundredths / 10;
    long m = tenths / 600, s = (tenths / 10) % 60, d = tenths % 10;
    return std::to_string(m) + (s > 9 ? ":" : ":0") + std::to_string(s) + ":" + std::to_string(d);
}

void CarTimerModule::redraw(bool bounce) {
    drawTime(buildString(timer), -halfScreenWidth() + 20.f, FAlign::LEFT, bounce);
}

}  // namespace ruckmill
