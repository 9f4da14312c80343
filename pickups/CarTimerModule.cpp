#include "pickups/CarTimerModule.h"

#include "core/Constants.h"
#include "core/Hubward.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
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
        case PEvent::ExitGame:
            startRoutine(hide(), "hide");
            break;
        case PEvent::StartGame:
        case PEvent::Resume:
            paused = false;
            break;
        case PEvent::GameOver:
            redraw(false);
            SaveManager::saveValue(DataKeys::LAST_TIME, timer);
            paused = true;
            startRoutine(gameOver(), "gameOver");
            break;
        case PEvent::Pause:
            paused = true;
            break;
        case PEvent::StartCountdown:
            startRoutine(countdown(), "countdown");
            startRoutine(showLater(), "showStopwatch");
            break;
        case PEvent::TimerSleepStarted:
            if (auto p = payloadAs<FloatPEventObject>(e)) {
                stopRoutine("timerSleep");
                sleep = true;
                sleepLeft_ = p->m_float;
                startRoutine(timerSleep(), "timerSleep");
            }
            break;
        default:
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

void CarTimerModule::onDestroy() {
    uiText.remove();
    announcements.clear();
    AbstractModule::onDestroy();
}

void CarTimerModule::redraw(bool bounce) {
    eng::Camera* cam = eng::Camera::main();
    float x = -(static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor) + 20.f;
    float y = (cam ? cam->orthographicSize : 0.f) - 10.f;
    uiText.show(buildString(timer), {x, y, 0.f}, 0.8f, FAlign::LEFT, FAlign::TOP, FontColor::Silver, bounce);
}

eng::Routine CarTimerModule::countdown() {
    co_await eng::WaitSeconds(0.5f);
    tweenText(Constants::COUNTDOWN_CAR_START_TEXT, 1.f);
    co_await eng::WaitSeconds(1.f);
    tweenText(Constants::COUNTDOWN_MIDDLE_TEXT_CAR, 1.f);
    co_await eng::WaitSeconds(1.f);
    tweenText(Constants::COUNTDOWN_FINISHING_TEXT, 1.f);
    co_await eng::WaitSeconds(1.f);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::StartGame));
}

eng::Routine CarTimerModule::showLater() {
    co_await eng::WaitSeconds(2.f);
    redraw(true);
}

eng::Routine CarTimerModule::gameOver() {
    tweenText("DESTROYED IN " + buildString(timer), 2.f);
    co_await eng::WaitSeconds(2.5f);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::PrepareFanfare));
    if (Hubward* core = Hubward::instance()) core->changeStateTo(HubwardState::Menu);
}

eng::Routine CarTimerModule::hide() {
    co_await eng::WaitSeconds(0.25f);
    uiText.remove();
}

eng::Routine CarTimerModule::timerSleep() {
    while (sleepLeft_ > 0.f) {
        co_await eng::WaitFrames(1);
        if (!paused) sleepLeft_ -= eng::Time::deltaTime();
    }
    sleep = false;
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::TimerSleepEnded));
}

}  // namespace ruckmill
