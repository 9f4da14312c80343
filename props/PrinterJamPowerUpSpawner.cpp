/*
 * Drops power-ups on a one-shot timer that each drop sets again. The spawner moves right after a
 * drop, so it already waits at the place where the next item will appear. leave() breaks the chain
 * and serves both the game's exit and the component's destruction.
 */
#include "props/PrinterJamPowerUpSpawner.h"

#include <memory>

#include "core/Hubward.h"
#include "core/RoundLink.h"
#include "core/util/Timer.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

void PrinterJamPowerUpSpawner::start() {
    if (RoundLink::exitGame) RoundLink::exitGame->removeThenAdd(this, &PrinterJamPowerUpSpawner::onExitGame);
    makeBagOnce();
    m_timer = Timer::create();
    arm(FIRST_MIN, FIRST_MAX);
    moveToRandomSpot();
}

void PrinterJamPowerUpSpawner::arm(int minSeconds, int maxSeconds) {
    Timer* t = m_timer.get();
    if (!t) return;
    // The integer draw leaves out its upper end, so the added 1 lets the maximum come up: 5 to 14
    // seconds at first, 15 to 19 later.
    auto seconds = static_cast<float>(eng::Random::range(minSeconds, maxSeconds + 1));
    // The timer lives on its own object, so it calls back through a handle rather than a raw pointer.
    eng::Handle<PrinterJamPowerUpSpawner> self(this);
    t->setTimer(
        seconds,
        [self] {
            if (PrinterJamPowerUpSpawner* s = self.get()) s->drop();
        },
        false);
}

void PrinterJamPowerUpSpawner::moveToRandomSpot() {
    // Whole steps from 0 to 8 on each axis give 81 possible spots, measured in the parent's frame.
    randomPositon.x = static_cast<float>(eng::Random::range(0, SPOT_MAX + 1));
    randomPositon.z = static_cast<float>(eng::Random::range(0, SPOT_MAX + 1));
    transform().setLocalPosition(randomPositon);
}

void PrinterJamPowerUpSpawner::drop() {
    dropItem();
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "PowerupAppear"));
    moveToRandomSpot();
    arm(NEXT_MIN, NEXT_MAX);
}

void PrinterJamPowerUpSpawner::leave() {
    if (RoundLink::exitGame) RoundLink::exitGame->remove(this, &PrinterJamPowerUpSpawner::onExitGame);
    if (Timer* t = m_timer.get()) t->destroy();
    // Cleared so that a second leave(), as when destruction follows the exit, finds no timer to
    // destroy.
    m_timer = nullptr;
}

void PrinterJamPowerUpSpawner::onExitGame() { leave(); }

void PrinterJamPowerUpSpawner::onDestroy() { leave(); }

}  // namespace ruckmill
