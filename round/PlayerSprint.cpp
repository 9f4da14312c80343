/*
 * PlayerMovement's start event launches a delayed routine, which hands over to a tween that writes
 * the sprint factor into PlayerSpeed step by step. isSpeedingUp spans the delay, the ramp and the
 * held top speed. An attack or the stop event ends whichever stage is running and puts the factor
 * back to 1. The tween reaches this component by message name, not by a direct call.
 */
#include "round/PlayerSprint.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "round/PlayerCharacter.h"
#include "round/PlayerMovement.h"
#include "round/PlayerSpeed.h"

namespace ruckmill {

void PlayerSprint::awake() {
    character = getComponent<PlayerCharacter>();
    movement = getComponent<PlayerMovement>();
    speedController = getComponent<PlayerSpeed>();
    if (PlayerCharacter* c = character.get()) c->attackEvent.removeThenAdd(this, &PlayerSprint::stopRun);
    if (PlayerMovement* m = movement.get()) {
        m->startMovingEvent.removeThenAdd(this, &PlayerSprint::startSpeedingUp);
        m->stopMovingEvent.removeThenAdd(this, &PlayerSprint::stopRun);
    }
}

void PlayerSprint::onDestroy() {
    if (PlayerCharacter* c = character.get()) c->attackEvent.remove(this, &PlayerSprint::stopRun);
    if (PlayerMovement* m = movement.get()) {
        m->startMovingEvent.remove(this, &PlayerSprint::startSpeedingUp);
        m->stopMovingEvent.remove(this, &PlayerSprint::stopRun);
    }
    character.reset();
    movement.reset();
    speedController.reset();
}

const eng::MessageTable* PlayerSprint::messageTable() const {
    // These names must match the onUpdate and onComplete strings in freeRunning, or the ramp would
    // never reach PlayerSpeed.
    static const eng::MessageTable table = eng::MessageTable()
                                               .on("updateSpeed", &PlayerSprint::updateSpeed)
                                               .on("setFinalSpeed", &PlayerSprint::setFinalSpeed);
    return &table;
}

void PlayerSprint::startSpeedingUp() {
    // startMoving raises its event on every call, so without this check steering on would keep
    // starting the routine again.
    if (!isSpeedingUp) startRoutine(freeRunning(DELAY, MAXIMUM, RAMP_TIME), "freeRunning");
    isSpeedingUp = true;
}

eng::Routine PlayerSprint::freeRunning(float delay, float maximum, float rampTime) {
    co_await eng::WaitSeconds(delay);
    eng::TweenOptions options;
    options.name = TWEEN_NAME;
    // The ramp keeps its length in slow motion.
    options.ignoreTimeScale = true;
    options.onUpdate = "updateSpeed";
    options.onComplete = "setFinalSpeed";
    options.onCompleteArg = maximum;
    eng::Tween::valueTo(&gameObject(), 1.f, maximum, rampTime, options);
}

void PlayerSprint::updateSpeed(float value) {
    if (PlayerSpeed* speed = speedController.get()) speed->setSprintingModifier(value);
}

void PlayerSprint::setFinalSpeed(float value) {
    // Lands exactly on the maximum: with all other factors at 1, movingSpeed becomes 13 * 1.8 =
    // 23.4.
    updateSpeed(value);
    eng::Tween::stopByName(TWEEN_NAME);
}

void PlayerSprint::stopRun() {
    if (!isSpeedingUp) return;
    isSpeedingUp = false;
    // Both stops are needed: during the delay only the routine exists, during the ramp only the
    // tween.
    stopRoutine("freeRunning");
    eng::Tween::stopByName(TWEEN_NAME);
    if (PlayerSpeed* speed = speedController.get()) speed->setSprintingModifier(1.f);
}

}  // namespace ruckmill
