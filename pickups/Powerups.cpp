/*
 * Runs the timed effects behind the collectable power-ups. A freeze, size or speed pickup calls
 * StartPowerUp, which hands over to the one registered instance; its run arms a timer whose
 * callback ends the effect. Double score differs, as the pickup itself carries the timer and has
 * to outlive its collection. Starts and ends are told both through static events and on the
 * Hubward bus, and the freeze events also pause and resume the timers of the other effects.
 * endPowerUpsAtRoundEnd stops what still runs.
 */
#include "pickups/Powerups.h"

#include <string>
#include <vector>

#include "core/Hubward.h"
#include "core/RoundLink.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/anim/Animation.h"
#include "platform/os/Log.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"

namespace ruckmill {
namespace {

void post(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }

// The saved level counts directly as extra seconds: at level 3 an effect lasts 3 s longer than its
// base length.
float upgradeLevel(const char* key) { return static_cast<float>(SaveManager::loadValueInt(key)); }

void destroyTimer(eng::Handle<Timer>& timer) {
    if (Timer* t = timer.get()) t->destroy();
    // A destroyed timer lingers until the frame ends: a pickup later in this frame must make a new one.
    timer.reset();
}

// Taken out of its handle before the end is told, so a pickup in an end handler starts a timer of its own
// instead of re-arming this one just before it is destroyed.
Timer* takeTimer(eng::Handle<Timer>& timer) {
    Timer* t = timer.get();
    timer.reset();
    return t;
}

eng::Renderer* firstRenderer(eng::GameObject& object) { return object.getComponentInChildren<eng::Renderer>(true); }

void hide(eng::Handle<eng::Renderer>& renderer) {
    if (eng::Renderer* r = renderer.get()) r->setEnabled(false);
}

// The double-score pickups whose timer runs, so the round's end can stop them.
std::vector<eng::Handle<CollectableDoublePoints>>& runningDoublePoints() {
    static std::vector<eng::Handle<CollectableDoublePoints>> list;
    return list;
}

void forget(CollectableDoublePoints* pickup) {
    auto& list = runningDoublePoints();
    // Walks backwards so that an erase does not shift entries still to be looked at. Handles of
    // pickups already gone are cleared along the way: forgetting A in [gone, A, B] leaves [B].
    for (size_t i = list.size(); i-- > 0;)
        if (!list[i].get() || list[i].get() == pickup) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

// The closing 3 is the queue priority: from 2 up EffectTextModule drops what waits, so this text
// goes ahead of anything not ranked higher.
void powerUpText(std::string_view text) {
    Hubward::dispatchEvent(std::make_shared<EffectTextPEventObject>(PEvent::EffectText, std::string(text),
                                                                    FontColor::Gold, 1.f, FAlign::CENTER,
                                                                    FAlign::CENTER, EffectTextStyle::Default, 3));
}

// ---- freeze

void PowerupFreeze::StartPowerUp() {
    // Without a live instance the pickup is still used up, but no freeze starts.
    if (PowerupFreeze* p = instance.get()) p->run();
}

void PowerupFreeze::InitPlane() {
    // A second call keeps the plane there is; after a failed load the handle stays empty and the
    // next call tries again.
    if (freezePlane.get()) return;
    eng::GameObject* plane = eng::Resources::instantiate(PLANE_PATH);
    if (!plane) {
        eng::Log::warning("no freeze overlay template \"", PLANE_PATH, "\"; freezes show no tint");
        return;
    }
    plane->dontDestroyOnLoad();
    freezePlane = plane;
}

void PowerupFreeze::awake() { instance = this; }

void PowerupFreeze::onDestroy() {
    destroyTimer(bonustimeTimer);
    // A newer instance may already have registered itself in awake, and must not be cleared by the
    // old one going.
    if (instance.get() == this) instance.reset();
}

void PowerupFreeze::run() {
    float d = upgradeLevel(DataKeys::UI_FREEZE) + FREEZE_TIME_DURATION;
    // A freeze taken during a freeze restarts the same timer at full length instead of adding to
    // it: with 2 s left and d at 6, it ends 6 s from now. The start is announced each time, unlike
    // size and speed, so its listeners must cope with a repeat.
    Timer* timer = bonustimeTimer.get();
    if (!timer) {
        timer = Timer::create();
        bonustimeTimer = timer;
    } else {
        timer->resetClear();
    }
    Hubward::dispatchEvent(std::make_shared<FloatPEventObject>(PEvent::TimerSleepStarted, d));
    timer->setTimer(
        d, [this] { endFreezeTime(); }, false);
    isEnabled = true;
    FreezeTimeStarted.raise();
    powerUpText("FREEZE TIME");
}

void PowerupFreeze::endFreezeTime() {
    isEnabled = false;
    destroyTimer(bonustimeTimer);
    FreezeTimeEnded.raise();
    // The round clock's own sleep ends too and says so as well: the end comes twice.
    post(PEvent::TimerSleepEnded);
}

// ---- double size

void PowerupSize::StartPowerUp() {
    if (PowerupSize* p = instance.get()) p->run();
}

void PowerupSize::awake() {
    instance = this;
    PowerupFreeze::FreezeTimeStarted.removeThenAdd(this, &PowerupSize::onFreezeStarted);
    PowerupFreeze::FreezeTimeEnded.removeThenAdd(this, &PowerupSize::onFreezeEnded);
}

void PowerupSize::onDestroy() {
    PowerupFreeze::FreezeTimeStarted.remove(this, &PowerupSize::onFreezeStarted);
    PowerupFreeze::FreezeTimeEnded.remove(this, &PowerupSize::onFreezeEnded);
    // The timer's callback holds this, so the timer must not outlive the component.
    destroyTimer(bonusSpeedTimer);
    if (instance.get() == this) {
        instance.reset();
        // isEnabled is shared by the class, so only the registered instance may switch it off
        // here.
        isEnabled = false;
    }
}

void PowerupSize::run() {
    isEnabled = true;
    powerUpText("DOUBLE SIZE");
    // The handle tells whether the effect is already running. Only a fresh start is announced; a
    // further pickup just re-arms the timer at full length, so listeners get one start for one
    // end.
    Timer* timer = bonusSpeedTimer.get();
    if (!timer) {
        BonusSizeStarted.raise();
        post(PEvent::DoubleSizeStarted);
        timer = Timer::create();
        bonusSpeedTimer = timer;
    } else {
        timer->resetClear();
    }
    timer->setTimer(
        upgradeLevel(DataKeys::UI_SUPER_SIZE) + DOUBLE_SIZE_LENGTH, [this] { endBonusSize(); }, false);
}

void PowerupSize::endBonusSize() {
    isEnabled = false;
    Timer* ending = takeTimer(bonusSpeedTimer);
    BonusSizeEnded.raise();
    if (ending) ending->destroy();
    post(PEvent::DoubleSizeEnded);
}

void PowerupSize::onFreezeStarted() {
    // Held while the game is frozen: with 4 s left when a freeze begins, 4 s are still left when
    // it ends.
    if (Timer* t = bonusSpeedTimer.get(); t && isEnabled) t->pause();
}

void PowerupSize::onFreezeEnded() {
    if (Timer* t = bonusSpeedTimer.get(); t && isEnabled) t->resume();
}

// ---- double speed

void PowerupSpeed::StartPowerUp() {
    if (PowerupSpeed* p = instance.get()) p->run();
}

void PowerupSpeed::awake() {
    instance = this;
    PowerupFreeze::FreezeTimeStarted.removeThenAdd(this, &PowerupSpeed::onFreezeStarted);
    PowerupFreeze::FreezeTimeEnded.removeThenAdd(this, &PowerupSpeed::onFreezeEnded);
}

void PowerupSpeed::onDestroy() {
    PowerupFreeze::FreezeTimeStarted.remove(this, &PowerupSpeed::onFreezeStarted);
    PowerupFreeze::FreezeTimeEnded.remove(this, &PowerupSpeed::onFreezeEnded);
    destroyTimer(bonusSpeedTimer);
    if (instance.get() == this) {
        instance.reset();
        isEnabled = false;
    }
}

// The same course as PowerupSize::run on a timer of its own, so both effects can overlap and each
// keeps its own end.
void PowerupSpeed::run() {
    isEnabled = true;
    powerUpText("DOUBLE SPEED");
    Timer* timer = bonusSpeedTimer.get();
    if (!timer) {
        BonusSpeedStarted.raise();
        post(PEvent::DoubleSpeedStarted);
        timer = Timer::create();
        bonusSpeedTimer = timer;
    } else {
        timer->resetClear();
    }
    timer->setTimer(
        upgradeLevel(DataKeys::UI_COFFEE) + DOUBLE_SPEED_LENGTH, [this] { endBonusSpeed(); }, false);
}

void PowerupSpeed::endBonusSpeed() {
    isEnabled = false;
    Timer* ending = takeTimer(bonusSpeedTimer);
    BonusSpeedEnded.raise();
    if (ending) ending->destroy();
    post(PEvent::DoubleSpeedEnded);
}

void PowerupSpeed::onFreezeStarted() {
    if (Timer* t = bonusSpeedTimer.get(); t && isEnabled) t->pause();
}

void PowerupSpeed::onFreezeEnded() {
    if (Timer* t = bonusSpeedTimer.get(); t && isEnabled) t->resume();
}

// ---- freeze overlay

void FreezePlaneEnable::awake() {
    // Subscribed here and dropped in onDestroy, not when switched off: the plane hides itself at
    // the end of awake and has to hear the next freeze while inactive.
    PowerupFreeze::FreezeTimeStarted.removeThenAdd(this, &FreezePlaneEnable::onFreezeStarted);
    PowerupFreeze::FreezeTimeEnded.removeThenAdd(this, &FreezePlaneEnable::onFreezeEnded);
    m_animation = getComponent<eng::Animation>();
    if (eng::Animation* a = m_animation.get())
        if (eng::AnimationState* fadeIn = a->state(CLIP)) fadeIn->setWrapMode(eng::WrapMode::Once);
    gameObject().setActive(false);
}

void FreezePlaneEnable::onDestroy() {
    PowerupFreeze::FreezeTimeStarted.remove(this, &FreezePlaneEnable::onFreezeStarted);
    PowerupFreeze::FreezeTimeEnded.remove(this, &FreezePlaneEnable::onFreezeEnded);
}

void FreezePlaneEnable::onFreezeStarted() {
    // A switch-off still waiting from the last freeze would put this one's tint out.
    stopRoutine("switchOff");
    gameObject().setActive(true);
    eng::Animation* a = m_animation.get();
    eng::AnimationState* fadeIn = a ? a->state(CLIP) : nullptr;
    if (!fadeIn) return;
    fadeIn->setSpeed(1.f);
    a->play(CLIP);
}

void FreezePlaneEnable::onFreezeEnded() {
    eng::Animation* a = m_animation.get();
    eng::AnimationState* fadeIn = a ? a->state(CLIP) : nullptr;
    // The fade-in clip at speed -1 serves as the fade-out, and its length is how long the plane
    // stays on: a 0.5 s clip gives a 0.5 s wait. With no clip the wait is 0.
    float length = 0.f;
    if (fadeIn) {
        fadeIn->setSpeed(-1.f);
        a->play(CLIP);
        length = fadeIn->length();
    }
    // An end that comes while the plane is off starts nothing; an earlier wait is replaced, so
    // only one switch-off is pending.
    if (gameObject().activeSelf()) {
        stopRoutine("switchOff");
        startRoutine(switchOffAfter(length), "switchOff");
    }
}

eng::Routine FreezePlaneEnable::switchOffAfter(float seconds) {
    co_await eng::WaitSeconds(seconds);
    gameObject().setActive(false);
}

// ---- pickups

void CollectableBonusTime::awake() {
    if (eng::Renderer* r = firstRenderer(gameObject())) m_renderer = r;
}

void CollectableBonusTime::collect(eng::GameObject& collector) {
    PowerupFreeze::StartPowerUp();
    hide(m_renderer);
    eng::GameObject::destroy(&gameObject());
    PowerUpItem::collect(collector);
}

void CollectableDoubleSize::awake() {
    if (eng::Renderer* r = firstRenderer(gameObject())) m_renderer = r;
}

void CollectableDoubleSize::collect(eng::GameObject& collector) {
    PowerupSize::StartPowerUp();
    hide(m_renderer);
    PowerUpItem::collect(collector);
    eng::GameObject::destroy(&gameObject());
}

void CollectableDoubleSpeed::collect(eng::GameObject& collector) {
    PowerupSpeed::StartPowerUp();
    PowerUpItem::collect(collector);
    eng::GameObject::destroy(&gameObject());
}

void CollectableFrenzy::collect(eng::GameObject& collector) {
    // The hook may be unset; the text and the collection go ahead either way.
    if (RoundLink::forceFrenzy) RoundLink::forceFrenzy();
    powerUpText("PARTY TIME");
    PowerUpItem::collect(collector);
    eng::GameObject::destroy(&gameObject());
}

void CollectableDoublePoints::awake() {
    if (eng::Renderer* r = firstRenderer(gameObject())) m_renderer = r;
    // The timer sits on the pickup itself and exists before it is collected, so a timer alone does
    // not mean the effect runs; running_ tells that.
    doublePointsTimer = gameObject().addComponent<Timer>();
    PowerupFreeze::FreezeTimeStarted.removeThenAdd(this, &CollectableDoublePoints::onFreezeStarted);
    PowerupFreeze::FreezeTimeEnded.removeThenAdd(this, &CollectableDoublePoints::onFreezeEnded);
}

void CollectableDoublePoints::onDestroy() {
    PowerupFreeze::FreezeTimeStarted.remove(this, &CollectableDoublePoints::onFreezeStarted);
    PowerupFreeze::FreezeTimeEnded.remove(this, &CollectableDoublePoints::onFreezeEnded);
    // Its room went (or a new round was set up) before the timer ran out: the double score ends now
    // instead of never.
    if (running_) announceEnd();
}

void CollectableDoublePoints::collect(eng::GameObject& collector) {
    DoublePointsStarted.raise();
    isEnabled = true;
    running_ = true;
    runningDoublePoints().emplace_back(this);
    powerUpText("DOUBLE SCORE");
    post(PEvent::DoublePointsStarted);
    if (Timer* t = doublePointsTimer.get())
        t->setTimer(
            DOUBLE_POINTS_LENGTH, [this] { endDoublePoints(); }, false);
    // Only hidden here, not destroyed, because the timer would go with it. endDoublePoints
    // destroys the pickup once the time is up.
    hide(m_renderer);
    PowerUpItem::collect(collector);
}

// If the double score is running, this ends it through onDestroy.
void CollectableDoublePoints::OnPrepareScene() { eng::GameObject::destroy(&gameObject()); }

void CollectableDoublePoints::announceEnd() {
    // Cleared first, so neither onDestroy nor endPowerUpsAtRoundEnd announces the same end again.
    running_ = false;
    forget(this);
    isEnabled = false;
    DoublePointsEnded.raise();
    post(PEvent::DoublePointsEnded);
}

void CollectableDoublePoints::endDoublePoints() {
    announceEnd();
    eng::GameObject::destroy(&gameObject());
}

void CollectableDoublePoints::onFreezeStarted() {
    if (Timer* t = doublePointsTimer.get(); t && running_ && isEnabled) t->pause();
}

void CollectableDoublePoints::onFreezeEnded() {
    if (Timer* t = doublePointsTimer.get(); t && running_ && isEnabled) t->resume();
}

void endPowerUpsAtRoundEnd() {
    // The freeze goes first: its end resumes the paused timers, and those effects are then ended
    // in turn. Effects that are off are skipped, so no end is told without a start.
    if (PowerupFreeze* f = PowerupFreeze::instance.get(); f && f->isEnabled) f->endFreezeTime();
    if (PowerupSize* s = PowerupSize::instance.get(); s && PowerupSize::isEnabled) s->endBonusSize();
    if (PowerupSpeed* s = PowerupSpeed::instance.get(); s && PowerupSpeed::isEnabled) s->endBonusSpeed();
    // A copy: ending takes each off the list.
    std::vector<eng::Handle<CollectableDoublePoints>> running = runningDoublePoints();
    // An end handler may have finished or destroyed a pickup in the copy, so each is checked
    // again.
    for (auto& h : running)
        if (CollectableDoublePoints* d = h.get(); d && d->running()) d->endDoublePoints();
}

}  // namespace ruckmill
