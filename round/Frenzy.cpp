/*
 * Fills a meter with the max health of destroyed props and runs a timed frenzy when it is full.
 * AddFrenzyBuildUp calls startFrenzy at the goal, and the timer set there calls endFrenzy, as do
 * the round's end and exit. FrenzyStarted and FrenzyEnded tell other components, and this one
 * listens to them too, to pass them on through Hubward. Each start raises frenzyNumber, from which
 * endFrenzy works out the next goal.
 */
#include "round/Frenzy.h"

#include <algorithm>
#include <memory>

#include "core/Hubward.h"
#include "core/RoundLink.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "pickups/Powerups.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "props/BaseProp.h"
#include "props/PropHealth.h"
#include "round/GameModule.h"

namespace ruckmill {

bool Frenzy::isInFrenzy() {
    Frenzy* meter = m_instance.get();
    return meter && meter->inFrenzy;
}

void Frenzy::ForceFrenzyEnter() {
    Frenzy* meter = m_instance.get();
    if (!meter) {
        eng::Log::warning("FRENZY COMPONENT NOT ADDED");
        return;
    }
    // AddFrenzyBuildUp starts nothing while a frenzy runs, so that one is ended first. This also
    // updates frenzyMaxValue, so the next line adds the new goal in full.
    if (meter->inFrenzy) meter->endFrenzy();
    meter->AddFrenzyBuildUp(meter->frenzyMaxValue);
}

void Frenzy::awake() {
    PowerupFreeze::FreezeTimeStarted.removeThenAdd(this, &Frenzy::onFreezeStarted);
    PowerupFreeze::FreezeTimeEnded.removeThenAdd(this, &Frenzy::onFreezeEnded);
    GameModule::gameEnded.removeThenAdd(this, &Frenzy::endFrenzy);
    GameModule::exitGame.removeThenAdd(this, &Frenzy::endFrenzy);
    FrenzyStarted.removeThenAdd(this, &Frenzy::onFrenzyStarted);
    FrenzyEnded.removeThenAdd(this, &Frenzy::onFrenzyEnded);
    BaseProp::PropDestroyed.removeThenAdd(this, &Frenzy::onPropDestroyed);
    m_instance = this;
    RoundLink::forceFrenzy = &Frenzy::ForceFrenzyEnter;
    frenzyMaxValue = frenzyMaxAdditionPerFrenzyNumber * frenzyNumber;
    frenzyTimer = gameObject().addComponent<Timer>();
}

void Frenzy::onDestroy() {
    PowerupFreeze::FreezeTimeStarted.remove(this, &Frenzy::onFreezeStarted);
    PowerupFreeze::FreezeTimeEnded.remove(this, &Frenzy::onFreezeEnded);
    GameModule::gameEnded.remove(this, &Frenzy::endFrenzy);
    GameModule::exitGame.remove(this, &Frenzy::endFrenzy);
    FrenzyStarted.remove(this, &Frenzy::onFrenzyStarted);
    FrenzyEnded.remove(this, &Frenzy::onFrenzyEnded);
    BaseProp::PropDestroyed.remove(this, &Frenzy::onPropDestroyed);
    // Another meter may have taken the slot in its awake, so only the one it points to empties it.
    if (m_instance.get() == this) m_instance.reset();
}

const eng::MessageTable* Frenzy::messageTable() const {
    static const eng::MessageTable table = eng::MessageTable().on("OnPrepareScene", &Frenzy::OnPrepareScene);
    return &table;
}

void Frenzy::OnPrepareScene() {
    frenzyNumber = 1;
    frenzyMaxValue = frenzyMaxAdditionPerFrenzyNumber * frenzyNumber;
    frenzyCurrentValue = 0;
    notify();
}

void Frenzy::onPropDestroyed(BaseProp* prop) {
    if (!prop) return;
    PropHealth* health = prop->getComponent<PropHealth>();
    // A prop without a PropHealth, or one whose health does not affect the build-up, adds nothing.
    if (health && health->affectBuildUp()) AddFrenzyBuildUp(health->getMaxHealth());
}

void Frenzy::AddFrenzyBuildUp(int n) {
    frenzyCurrentValue += n;
    // With a goal of 100, a value of 80 and 50 more, the meter stops at 100 and the frenzy starts.
    // During a frenzy the value can still climb to the goal, but endFrenzy drops it to 0.
    if (!inFrenzy && frenzyCurrentValue >= frenzyMaxValue) {
        frenzyCurrentValue = frenzyMaxValue;
        startFrenzy();
    }
    frenzyCurrentValue = std::min(frenzyCurrentValue, frenzyMaxValue);
    notify();
}

void Frenzy::ResetBuildUp() {
    frenzyCurrentValue = 0;
    notify();
}

void Frenzy::startFrenzy() {
    ++frenzyNumber;
    // Listeners run before inFrenzy is set, so isInFrenzy still answers false inside them.
    FrenzyStarted.raise();
    inFrenzy = true;
    if (Timer* timer = frenzyTimer.get()) {
        timer->resetClear();
        float length = FRENZY_LENGTH + static_cast<float>(SaveManager::loadValueInt(DataKeys::UI_DISCO));
        // The timer's callback holds a handle instead of this, so it does nothing once the meter
        // is gone.
        eng::Handle<Frenzy> self(this);
        timer->setTimer(
            length,
            [self] {
                if (Frenzy* f = self.get()) f->endFrenzy();
            },
            false);
    }
}

void Frenzy::endFrenzy() {
    // Lowered before the event, so listeners already see the frenzy as over. The round's end calls
    // this without a frenzy too, so FrenzyEnded can come with no start before it.
    inFrenzy = false;
    frenzyCurrentValue = 0;
    FrenzyEnded.raise();
    if (Timer* timer = frenzyTimer.get()) timer->resetClear();
    // startFrenzy has already counted this frenzy: at 100 per number, the first goal is 100 and
    // the next 200.
    frenzyMaxValue = frenzyMaxAdditionPerFrenzyNumber * frenzyNumber;
    notify();
}

void Frenzy::onFreezeStarted() {
    // A freeze holds the time left only while a frenzy runs.
    if (Timer* timer = frenzyTimer.get(); timer && inFrenzy) timer->pause();
}

void Frenzy::onFreezeEnded() {
    if (Timer* timer = frenzyTimer.get(); timer && inFrenzy) timer->resume();
}

void Frenzy::onFrenzyStarted() { Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::EnterFrenzy)); }

void Frenzy::onFrenzyEnded() { Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ExitFrenzy)); }

void Frenzy::notify() {
    // A goal of zero reports an empty meter instead of dividing by it.
    float ratio =
        frenzyMaxValue > 0 ? static_cast<float>(frenzyCurrentValue) / static_cast<float>(frenzyMaxValue) : 0.f;
    if (FrenzyBuildupChanged.count() > 0) FrenzyBuildupChanged.raise(ratio);
    Hubward::dispatchEvent(std::make_shared<FloatPEventObject>(PEvent::SetFrenzyBuildup, ratio));
}

}  // namespace ruckmill
