/*
 * Answers a fast contact with a camera shake, a sound and a routine that stops the other body and
 * then pushes it backwards from this object. pushing_ allows one such reaction at a time, so it
 * must come down however the routine ends.
 */
#include "round/DebugHits.h"

#include <memory>

#include "core/Hubward.h"
#include "platform/physics/Collision.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "round/GameModule.h"

namespace ruckmill {

void DebugHits::awake() {
    GameModule::fpsModeChangedEvent.removeThenAdd(this, &DebugHits::onFpsModeChanged);
    // The event tells only of later changes, so the mode already in force is applied here.
    onFpsModeChanged();
}

void DebugHits::onFpsModeChanged() {
    if (eng::Collider* collider = m_collider.get()) collider->setEnabled(!GameModule::fpsMode);
}

void DebugHits::onDisable() {
    stopRoutine("pushBack");
    // A stopped routine never reaches its own last line; with the flag left up, later contacts
    // would be ignored.
    pushing_ = false;
}

void DebugHits::onDestroy() { GameModule::fpsModeChangedEvent.remove(this, &DebugHits::onFpsModeChanged); }

void DebugHits::onCollisionEnter(const eng::Collision& collision) {
    if (pushing_ || !(collision.relativeVelocity.magnitude() > MIN_HIT_SPEED)) return;
    // Walls and floors have no body to push back.
    eng::Rigidbody* body = collision.collider ? collision.collider->attachedRigidbody() : nullptr;
    if (!body) return;
    if (CameraShake* shaker = shake.get()) shaker->smallHit();
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "camerahit"));
    pushing_ = true;
    if (!startRoutine(pushBack(body), "pushBack").valid()) pushing_ = false;
}

eng::Routine DebugHits::pushBack(eng::Handle<eng::Rigidbody> target) {
    if (eng::Rigidbody* body = target.get()) body->setVelocity(eng::Vector3::zero());
    // Counted in fixed steps, so a slow frame does not shorten the push.
    float passed = 0.f;
    while (passed <= PUSH_SECONDS) {
        // Looked up again at each step, since the body can be destroyed while the routine waits.
        eng::Rigidbody* body = target.get();
        if (!body) break;
        body->addForce(transform().forward() * -PUSH_FORCE, eng::ForceMode::Force);
        co_await eng::WaitFixedStep{};
        passed += eng::Time::fixedDeltaTime();
    }
    pushing_ = false;
}

}  // namespace ruckmill
