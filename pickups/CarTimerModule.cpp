#include "pickups/CarTimerModule.h"

#include "core/Constants.h"
#include "core/Hubward.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/time/Time.h"

namespace ruckmill {

void CarTimerModule::handleEvent(const PEventPtr& e) {
    if (Hubward::gameMode() != GameMode::Car) {
        setEnabled(false);
        return;
    }
    switch (e->m_event) {
        case PEvent::EnterGame:
            setEnabled(true);
            paused = true;
            sleep = false;
            timer = 0.f;
            break;
        case PEvent::GameOver:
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
    announcements.update();
    // The redraw asked for in an earlier frame.
    if (redrawPending_) {
        redrawPending_ = false;
        redraw(false);
    }
    if (Hubward::gameMode() != GameMode::Car || paused || sleep) return;
    timer += eng::Time::deltaTime();
    float now = eng::Time::time();
    if (now > lastDrawTime + minDrawTime) {
        lastDrawTime = now;
        redrawPending_ = true;
    }
}

void CarTimerModule::redraw(bool bounce) {
    drawTime(buildString(timer), -halfScreenWidth() + 20.f, FAlign::LEFT, bounce);
}

}  // namespace ruckmill
