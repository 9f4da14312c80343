#include "pickups/TimerModule.h"

#include <cmath>

#include "core/Constants.h"
#include "core/Hubward.h"
#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace ruckmill {
namespace {
// The seconds left as the clock counts them: rounded up, never below zero (a long frame at the end).
int wholeSecondsLeft(float timer) { return timer > 0.f ? static_cast<int>(std::ceil(timer)) : 0; }
}  // namespace

void TimerModule::handleEvent(const PEventPtr& e) {
    GameMode mode = Hubward::gameMode();
    if (mode == GameMode::Car) return;
    if (mode == GameMode::Pointless && e->m_event != PEvent::StartCountdown) return;
    switch (e->m_event) {
        case PEvent::EnterGame:
            ended = false;
            paused = true;
            sleep = false;
            gameLength = timer = ROUND_LENGTH;
            endCounter = END_COUNTER;
            timerSeconds = 60;
            break;
        case PEvent::ExitGame:
            startRoutine(hide(), "hide");
            break;
        case PEvent::StartGame:
        case PEvent::Resume:
            paused = false;
            break;
        case PEvent::GameOver:
            paused = true;
            startRoutine(gameOver(), "gameOver");
            break;
        case PEvent::Pause:
            paused = true;
            break;
        case PEvent::AddTime:
            if (!ended)
                if (auto p = payloadAs<FloatPEventObject>(e)) addTime(p->m_float);
            break;
        case PEvent::EnterTutorial: {
            auto p = payloadAs<IntPEventObject>(e);
            startRoutine(startTutorialLater(p ? p->m_int : 1), "startTutorial");
            break;
        }
        case PEvent::StartCountdown:
            startRoutine(countdown(), "countdown");
            if (mode == GameMode::Normal) startRoutine(showClockLater(), "showClock");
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

void TimerModule::update() {
    announcements.update();
    if (Hubward::gameMode() == GameMode::Pointless || Hubward::gameMode() == GameMode::Car || paused || sleep) return;
    timer -= eng::Time::unscaledDeltaTime();
    if (timer <= 0.f) {
        ended = true;
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::GameOver));
    }
    int s = wholeSecondsLeft(timer);
    if (s >= timerSeconds) return;
    timerSeconds = s;
    if (s > endCounter) {
        redraw(false);
    } else {
        Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::TimerTick, s));
        redraw(true);
    }
}

void TimerModule::onDestroy() {
    uiText.remove();
    announcements.clear();
    AbstractModule::onDestroy();
}

void TimerModule::addTime(float seconds) {
    timer += seconds;
    timerSeconds = wholeSecondsLeft(timer);
    redraw(false);
}

void TimerModule::redraw(bool bounce) {
    eng::Camera* cam = eng::Camera::main();
    float x = static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor - 160.f;
    float y = (cam ? cam->orthographicSize : 0.f) - 10.f;
    uiText.show(buildString(), {x, y, 0.f}, 0.8f, FAlign::CENTER, FAlign::TOP, FontColor::Silver, bounce);
}

eng::Routine TimerModule::countdown() {
    GameMode mode = Hubward::gameMode();
    co_await eng::WaitSeconds(0.5f);
    tweenText(mode == GameMode::PrinterJam ? Constants::COUNTDOWN_START_TEXT_PRINTER_JAM
                                           : Constants::COUNTDOWN_START_TEXT);
    co_await eng::WaitSeconds(1.f);
    tweenText(mode == GameMode::Pointless ? Constants::COUNTDOWN_MIDDLE_TEXT_POINTLESS
                                          : Constants::COUNTDOWN_MIDDLE_TEXT_NORMAL);
    co_await eng::WaitSeconds(1.f);
    tweenText(Constants::COUNTDOWN_FINISHING_TEXT);
    co_await eng::WaitSeconds(1.f);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::StartGame));
}

eng::Routine TimerModule::showClockLater() {
    co_await eng::WaitSeconds(2.f);
    redraw(true);
}

eng::Routine TimerModule::gameOver() {
    tweenText("TIME IS UP");
    co_await eng::WaitSeconds(0.75f);
    // Unused resources and a memory collection: templates are made on demand and nothing is collected
    // on this platform, so both are done at once.
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::PrepareFanfare));
    if (Hubward* core = Hubward::instance()) core->changeStateTo(HubwardState::Menu);
}

eng::Routine TimerModule::hide() {
    co_await eng::WaitSeconds(0.25f);
    uiText.remove();
}

eng::Routine TimerModule::startTutorialLater(int lesson) {
    co_await eng::WaitSeconds(3.f);
    Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::StartTutorial, lesson));
}

eng::Routine TimerModule::timerSleep() {
    while (sleepLeft_ > 0.f) {
        co_await eng::WaitFrames(1);
        if (!paused) sleepLeft_ -= eng::Time::deltaTime();
    }
    sleep = false;
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::TimerSleepEnded));
}

}  // namespace ruckmill
