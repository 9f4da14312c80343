/*
 * Runs the round clock from bus events and a per-frame countdown. EnterGame resets the clock in a
 * paused state; once it runs, update takes off real time and dispatches GameOver at zero, which
 * handleEvent turns into the end of the round. timerSeconds is the whole second on display, and
 * update redraws only when the time left falls below it. Events without a case here go on to
 * handleClockEvent.
 */
#include "pickups/TimerModule.h"

#include <cmath>

#include "core/Constants.h"
#include "core/Hubward.h"
#include "platform/time/Time.h"

namespace ruckmill {
namespace {
// The seconds left as the clock counts them: rounded up, never below zero (a long frame at the end).
int wholeSecondsLeft(float timer) { return timer > 0.f ? static_cast<int>(std::ceil(timer)) : 0; }
}  // namespace

void TimerModule::handleEvent(const PEventPtr& e) {
    GameMode mode = Hubward::gameMode();
    if (mode == GameMode::Car) return;
    // Pointless mode has no running clock, so only the start countdown's announcements get
    // through.
    if (mode == GameMode::Pointless && e->m_event != PEvent::StartCountdown) return;
    switch (e->m_event) {
        case PEvent::EnterGame:
            ended = false;
            // update does nothing until paused is cleared, so the full round length is kept until
            // then.
            paused = true;
            sleep = false;
            gameLength = timer = ROUND_LENGTH;
            endCounter = END_COUNTER;
            timerSeconds = 60;
            break;
        case PEvent::GameOver:
            endRound("TIME IS UP", 1.f, 0.75f);
            break;
        case PEvent::AddTime:
            // Bonus seconds that arrive after the time ran out are dropped.
            if (!ended)
                if (auto p = payloadAs<FloatPEventObject>(e)) addTime(p->m_float);
            break;
        case PEvent::EnterTutorial: {
            auto p = payloadAs<IntPEventObject>(e);
            // An event without an int payload starts lesson 1.
            startRoutine(startTutorialLater(p ? p->m_int : 1), "startTutorial");
            break;
        }
        case PEvent::StartCountdown:
            startRoutine(countdown(mode == GameMode::PrinterJam ? Constants::COUNTDOWN_START_TEXT_PRINTER_JAM
                                                                : Constants::COUNTDOWN_START_TEXT,
                                   mode == GameMode::Pointless ? Constants::COUNTDOWN_MIDDLE_TEXT_POINTLESS
                                                               : Constants::COUNTDOWN_MIDDLE_TEXT_NORMAL),
                         "countdown");
            if (mode == GameMode::Normal) startRoutine(showLater(), "showClock");
            break;
        default:
            handleClockEvent(e);
            break;
    }
}

void TimerModule::update() {
    if (Hubward::gameMode() == GameMode::Pointless || Hubward::gameMode() == GameMode::Car || paused || sleep) return;
    timer -= eng::Time::unscaledDeltaTime();
    if (timer <= 0.f) {
        ended = true;
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::GameOver));
    }
    int s = wholeSecondsLeft(timer);
    // From 60 on display, 59.98 left still rounds up to 60 and draws nothing; at 59.0 the display
    // changes.
    if (s >= timerSeconds) return;
    timerSeconds = s;
    if (s > endCounter) {
        redraw(false);
    } else {
        // With endCounter at 5, the values from 5 down to 0 send a tick and bounce; a long frame
        // that skips a second sends one tick for the value it lands on.
        Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::TimerTick, s));
        redraw(true);
    }
}

void TimerModule::addTime(float seconds) {
    timer += seconds;
    // The displayed second must rise with the timer: 3.2 plus 5 gives 8.2, shown as 9. Left at 4,
    // it would keep update from redrawing until the timer fell to 3.
    timerSeconds = wholeSecondsLeft(timer);
    redraw(false);
}

std::string TimerModule::clockText(int wholeSeconds) {
    if (wholeSeconds < 0) wholeSeconds = 0;
    int m = wholeSeconds / 60, s = wholeSeconds % 60;
    return std::to_string(m) + (s > 9 ? ":" : ":0") + std::to_string(s);
}

void TimerModule::redraw(bool bounce) { drawTime(buildString(), halfScreenWidth() - 160.f, FAlign::CENTER, bounce); }

eng::Routine TimerModule::startTutorialLater(int lesson) {
    co_await eng::WaitSeconds(3.f);
    Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::StartTutorial, lesson));
}

}  // namespace ruckmill
