/*
 * Steering calls only store goals here: startMoving and stopMoving set targetMovement, while
 * setRotation and lookAt set targetRotation. fixedUpdate then smooths the velocity and a measure
 * of how far the model still has to turn, and update applies the results to the transform and the
 * character controller. PlayerSpeed feeds movingSpeed through an event, and PlayerSprint listens
 * to the start and stop events. A pause halts both update loops, whereas frenzy only clears
 * canRotate.
 */
#include "round/PlayerMovement.h"

#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "round/Frenzy.h"
#include "round/GameModule.h"
#include "round/PlayerSpeed.h"

namespace ruckmill {

void PlayerMovement::awake() {
    speedController = getComponent<PlayerSpeed>();
    characterController = getComponent<eng::CharacterController>();
    // movingSpeed stays at its initial 0 until this event reports a factor, which PlayerSpeed
    // first does from its start.
    if (PlayerSpeed* speed = speedController.get())
        speed->movementSpeedChange.removeThenAdd(this, &PlayerMovement::setSpeedMultiplier);
    Frenzy::FrenzyStarted.removeThenAdd(this, &PlayerMovement::onFrenzyStarted);
    Frenzy::FrenzyEnded.removeThenAdd(this, &PlayerMovement::onFrenzyEnded);
}

void PlayerMovement::onDestroy() {
    if (PlayerSpeed* speed = speedController.get())
        speed->movementSpeedChange.remove(this, &PlayerMovement::setSpeedMultiplier);
    Frenzy::FrenzyStarted.remove(this, &PlayerMovement::onFrenzyStarted);
    Frenzy::FrenzyEnded.remove(this, &PlayerMovement::onFrenzyEnded);
}

const eng::MessageTable* PlayerMovement::messageTable() const {
    static const eng::MessageTable table = eng::MessageTable()
                                               .on("OnPauseGame", &PlayerMovement::OnPauseGame)
                                               .on("OnResumeGame", &PlayerMovement::OnResumeGame);
    return &table;
}

void PlayerMovement::OnPauseGame() {
    isPaused = true;
    stopMoving();
}

void PlayerMovement::OnResumeGame() { isPaused = false; }

void PlayerMovement::setSpeedMultiplier(float multiplier) {
    // A multiplier of 1.5 gives 13 * 1.5 = 19.5. targetMovement keeps the old speed until the next
    // startMoving.
    movingSpeed = std::isfinite(multiplier) ? defaultSpeed * multiplier : 0.f;
}

void PlayerMovement::startMoving(eng::Vector3 moveDirection) {
    isMoving = true;
    // Raised on every call, even while canMove is off, so listeners have to cope with repeats.
    startMovingEvent.raise();
    if (!canMove) return;
    if (!eng::isFinite(moveDirection)) {
        eng::Log::warning("PlayerMovement: a steering direction that is not a number, standing still");
        moveDirection = eng::Vector3::zero();
    }
    if (!GameModule::fpsMode)
        moveDirection = eng::Quaternion::angleAxis(cameraRotation, eng::Vector3::up()) * moveDirection;
    direction = moveDirection;
    targetMovement = direction * movingSpeed;
}

void PlayerMovement::stopMoving() {
    if (!isMoving) return;
    stopMovingEvent.raise();
    isMoving = false;
    targetMovement = eng::Vector3::zero();
}

void PlayerMovement::setRotation(eng::Vector3 euler) {
    if (!eng::isFinite(euler)) return;
    targetRotation = eng::Quaternion::angleAxis(cameraRotation, eng::Vector3::up()) * eng::Quaternion::euler(euler);
}

bool PlayerMovement::facing(eng::Vector3 point, float correction, eng::Quaternion& out) const {
    eng::Vector3 flat = point - transform().position();
    flat.y = 0.f;
    // Within 1e-5 units horizontally there is no usable direction, and the callers keep their
    // present rotation.
    if (!eng::isFinite(flat) || flat.sqrMagnitude() < 1e-10f) return false;
    eng::Vector3 e = eng::Quaternion::lookRotation(flat).eulerAngles();
    // lookRotation aims local +Z, so 90 degrees come off the yaw to bring local +X onto the point.
    out = eng::Quaternion::euler(e.x, e.y + correction - 90.f, e.z);
    return true;
}

void PlayerMovement::lookImmediatelyAt(eng::Vector3 point, float correction) {
    eng::Quaternion q;
    if (!facing(point, correction, q)) return;
    transform().setRotation(q);
    // Without this, update would turn the model back towards the old target.
    targetRotation = q;
}

void PlayerMovement::lookAt(eng::Vector3 point, float correction) {
    eng::Quaternion q;
    if (facing(point, correction, q)) targetRotation = q;
}

void PlayerMovement::refreshRotation() { targetRotation = transform().rotation(); }

void PlayerMovement::fixedUpdate() {
    if (isPaused) return;
    // A gap of 90 degrees adds 9 per step and 0.8 of the last value carries over, so turning goes
    // on for some steps after the gap closes.
    if (canRotate)
        angleChange = eng::Quaternion::angle(targetRotation, transform().rotation()) * m_rotateDiffMultiplier +
                      angleChange * friction;
    // This equals targetMovement - 0.2 * movement: from rest with a target of 13 it gives 13,
    // 10.4, 10.92 and settles near 10.83.
    if (canMove) movement = movement * friction + (targetMovement - movement);
}

void PlayerMovement::update() {
    if (isPaused) return;
    float dt = eng::Time::deltaTime();
    // First person turns even while canRotate is off. Frames of 20 ms or longer reach the target
    // in one go.
    if (GameModule::fpsMode || (canRotate && angleChange > 0.01f))
        transform().setRotation(
            eng::Quaternion::slerp(transform().rotation(), targetRotation, eng::math::clamp01(dt * ROTATION_RATE)));
    if (!canMove) return;
    totalMovement = movement;
    eng::CharacterController* controller = characterController.get();
    if (!controller) return;
    // The fall goes into totalMovement alone, so it does not feed back into the smoothed velocity.
    if (!controller->isGrounded()) totalMovement.y = FALL_SPEED;
    if (eng::isFinite(totalMovement)) controller->move(totalMovement * dt);
}

}  // namespace ruckmill
