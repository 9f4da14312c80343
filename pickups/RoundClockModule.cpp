#include "pickups/RoundClockModule.h"

#include <utility>

#include "core/Constants.h"
#include "core/Hubward.h"
#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace ruckmill {

void RoundClockModule::onDestroy() {
    uiText.remove();
    announcements.clear();
    AbstractModule::onDestroy();
}

void RoundClockModule::handleClockEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::ExitGame:
            startRoutine(hide(), "hide");
            break;
        case PEvent::StartGame:
        case PEvent::Resume:
            paused = false;
            break;
        case PEvent::Pause:
            paused = true;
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

float RoundClockModule::halfScreenWidth() {
    return static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor;
}

void RoundClockModule::drawTime(const std::string& text, float x, FAlign align, bool bounce) {
    eng::Camera* cam = eng::Camera::main();
    float y = (cam ? cam->orthographicSize : 0.f) - 10.f;
    uiText.show(text, {x, y, 0.f}, 0.8f, align, FAlign::TOP, FontColor::Silver, bounce);
}

eng::Routine RoundClockModule::countdown(const char* first, const char* middle) {
    co_await eng::WaitSeconds(0.5f);
    announcements.announce(first, 1.f);
    co_await eng::WaitSeconds(1.f);
    announcements.announce(middle, 1.f);
    co_await eng::WaitSeconds(1.f);
    announcements.announce(Constants::COUNTDOWN_FINISHING_TEXT, 1.f);
    co_await eng::WaitSeconds(1.f);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::StartGame));
}

eng::Routine RoundClockModule::showLater() {
    co_await eng::WaitSeconds(2.f);
    redraw(true);
}

void RoundClockModule::endRound(std::string text, float textSeconds, float delay) {
    paused = true;
    startRoutine(toMenu(std::move(text), textSeconds, delay), "gameOver");
}

eng::Routine RoundClockModule::toMenu(std::string text, float textSeconds, float delay) {
    announcements.announce(text, textSeconds);
    co_await eng::WaitSeconds(delay);
    // Unused resources and a memory collection: templates are made on demand and nothing is collected
    // on this platform, so both are done at once.
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::PrepareFanfare));
    if (Hubward* core = Hubward::instance()) core->changeStateTo(HubwardState::Menu);
}

eng::Routine RoundClockModule::hide() {
    co_await eng::WaitSeconds(0.25f);
    uiText.remove();
}

eng::Routine RoundClockModule::timerSleep() {
    while (sleepLeft_ > 0.f) {
        co_await eng::WaitFrames(1);
        if (!paused) sleepLeft_ -= eng::Time::deltaTime();
    }
    sleep = false;
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::TimerSleepEnded));
}

}  // namespace ruckmill
