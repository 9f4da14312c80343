/*
 * Turns bus events into the pause and sleep flags of a clock, and leaves everything that takes
 * time to routines. The derived clock supplies redraw and passes its events to handleClockEvent. A
 * round runs from countdown, whose StartGame event clears paused, to endRound, which sets it again
 * and later moves the core to the menu. The widget in uiText is shared by drawing, hiding and
 * destruction, so each of them fetches it from the handle anew.
 */
#include "pickups/RoundClockModule.h"

#include <utility>

#include "core/Constants.h"
#include "core/Hubward.h"
#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace ruckmill {

void RoundClockModule::onDestroy() {
    Q2DString* text = uiText.get();
    Q2D::safeDestroy(text);
    uiText.reset();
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
                // A new sleep replaces the running one: with 1 s left, a 3 s sleep leaves 3 s, not
                // 4. Without the stop, two loops would both subtract from sleepLeft_ and both
                // announce the end.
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
    eng::Vector3 at{x, (cam ? cam->orthographicSize : 0.f) - TOP_MARGIN, 0.f};
    Q2DString* shown = uiText.get();
    if (shown) {
        // The same widget with a new string: the clock redraws every second, and a new component each
        // time would allocate in a steady round. The old string's bounce goes with it, as with a new text.
        shown->removeEntity();
        shown->createEntity(text, at, TEXT_SIZE, align, FAlign::TOP, FontColor::Silver);
    } else {
        shown = Q2DString::createString<Q2DString>(text, at, TEXT_SIZE, align, FAlign::TOP, FontColor::Silver);
        uiText = shown;
    }
    if (shown && bounce) shown->bounceOnceFast(0.f);
}

Q2DString* RoundClockModule::tweenText(std::string_view text, float seconds) {
    Q2DString* shown =
        Q2DString::createString<Q2DString>(text, {0.f, 0.f, 0.f}, 1.f, FAlign::CENTER, FAlign::CENTER, FontColor::Gold);
    if (shown) shown->tweenAnnouncementAndRemoval({0.f, 0.f, 0.f}, seconds);
    return shown;
}

// The texts appear at 0.5, 1.5 and 2.5 s and StartGame follows at 3.5 s. Only the pointers are
// kept across the waits, so the strings must outlive them, as literals do.
eng::Routine RoundClockModule::countdown(const char* first, const char* middle) {
    co_await eng::WaitSeconds(0.5f);
    tweenText(first, 1.f);
    co_await eng::WaitSeconds(1.f);
    tweenText(middle, 1.f);
    co_await eng::WaitSeconds(1.f);
    tweenText(Constants::COUNTDOWN_FINISHING_TEXT, 1.f);
    co_await eng::WaitSeconds(1.f);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::StartGame));
}

eng::Routine RoundClockModule::showLater() {
    co_await eng::WaitSeconds(2.f);
    redraw(true);
}

void RoundClockModule::endRound(std::string text, float textSeconds, float delay) {
    paused = true;
    // The text is moved into the routine, which owns it across the wait after the caller has
    // returned.
    startRoutine(toMenu(std::move(text), textSeconds, delay), "gameOver");
}

eng::Routine RoundClockModule::toMenu(std::string text, float textSeconds, float delay) {
    tweenText(text, textSeconds);
    co_await eng::WaitSeconds(delay);
    // Unused resources and a memory collection: templates are made on demand and nothing is collected
    // on this platform, so both are done at once.
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::PrepareFanfare));
    if (Hubward* core = Hubward::instance()) core->changeStateTo(HubwardState::Menu);
}

eng::Routine RoundClockModule::hide() {
    if (Q2DString* fading = uiText.get()) fading->fadeOut(0.f);
    co_await eng::WaitSeconds(HIDE_SECONDS);
    // Fetched again because the widget may have been destroyed or replaced during the wait.
    Q2DString* faded = uiText.get();
    Q2D::safeDestroy(faded);
    uiText.reset();
}

eng::Routine RoundClockModule::timerSleep() {
    while (sleepLeft_ > 0.f) {
        co_await eng::WaitFrames(1);
        // Paused frames pass without using up the sleep. With 0.1 s left and frames of 0.04 s it
        // goes 0.06, 0.02, -0.02 and ends on the third unpaused frame.
        if (!paused) sleepLeft_ -= eng::Time::deltaTime();
    }
    sleep = false;
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::TimerSleepEnded));
}

}  // namespace ruckmill
