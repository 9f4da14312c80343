/*
 * Keeps a list of the rigid bodies inside the trigger and works through it on each update, pushing
 * them on all frames and damaging them on every third. Entering adds to the list, leaving takes
 * one entry out, and enabling or disabling empties it. Each entry also restarts hitEnd, so a run
 * of contacts sends one ChainHit at its start and one ChainHitEnd once HIT_END_DELAY has passed
 * without a new contact.
 */
#include "round/TriggerDamagePoint.h"

#include <cmath>
#include <memory>

#include "core/Hubward.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "round/GameModule.h"

namespace ruckmill {

void TriggerDamagePoint::awake() {
    hitTargets.clear();
    hitTargets.reserve(TARGET_CAPACITY);
    DamagePoint::awake();
}

void TriggerDamagePoint::onEnable() {
    hitTargets.clear();
    colliderCount = 0;
    currentlyHitting = false;
    if (eng::Collider* c = m_collider.get()) c->setEnabled(true);
}

void TriggerDamagePoint::onDisable() {
    hitTargets.clear();
    stopRoutine("hitEnd");
    currentlyHitting = false;
    if (eng::Collider* c = m_collider.get()) c->setEnabled(false);
}

void TriggerDamagePoint::onTriggerEnter(eng::Collider& other) {
    if (!enabled()) return;
    if (!currentlyHitting) {
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ChainHit));
        currentlyHitting = true;
    }
    eng::Rigidbody* body = other.attachedRigidbody();
    if (body && other.gameObject().activeInHierarchy()) {
        hitTargets.emplace_back(body);
        body->addExplosionForce(150.f * static_cast<float>(sizemulitplier), transform().position() + forceAddition,
                                15.f, 1.f, eng::ForceMode::Impulse);
    }
    stopRoutine("hitEnd");
    startRoutine(hitEnd(), "hitEnd");
}

// A body with several colliders is listed once for each that entered, so an exit removes a single
// entry and the body stays a target until the others have left too.
void TriggerDamagePoint::onTriggerExit(eng::Collider& other) {
    eng::Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    eng::Handle<eng::Rigidbody> key(body);
    for (size_t i = 0; i < hitTargets.size(); ++i)
        if (hitTargets[i] == key) {
            hitTargets.erase(hitTargets.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void TriggerDamagePoint::update() {
    bool sawing = eng::Time::frameCount() % 3 == 0 && !GameModule::isGamePaused();
    // At 60 frames a second and size 1, 700 / 60 = 11.67 is rounded up to 12. Rounding up keeps
    // very short frames from dealing 0.
    int damage = static_cast<int>(
        std::ceil(eng::Time::deltaTime() * static_cast<float>(damagePerSecond) * static_cast<float>(sizemulitplier)));
    // An upright blade gives (0, 562.5, 0); one lying along x gives (250, 312.5, 0), so bodies are
    // lifted in both cases.
    eng::Vector3 lift = (transform().up().normalized() + eng::Vector3{0.f, 1.25f, 0.f}) * 250.f;
    // From the last to the first: a death during the pass may shrink the list.
    for (size_t k = hitTargets.size(); k-- > 0;) {
        // If the hit at k = 4 empties a list of five, k = 3 no longer exists and is passed over.
        if (k >= hitTargets.size()) continue;
        eng::Rigidbody* body = hitTargets[k].get();
        if (!body) {
            hitTargets.erase(hitTargets.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        // The entry is read again: the damage may have switched the saw off and emptied the list.
        auto keepLifting = [&](eng::Rigidbody&) {
            if (k >= hitTargets.size()) return;
            if (eng::Rigidbody* still = hitTargets[k].get(); still && pushable(*still))
                still->addForce(lift, eng::ForceMode::Force);
        };
        if (sawing)
            dealHit(*body, FallofType::Constant, damage, keepLifting);
        else
            keepLifting(*body);
    }
}

eng::Routine TriggerDamagePoint::hitEnd() {
    co_await eng::WaitSeconds(HIT_END_DELAY);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ChainHitEnd));
    currentlyHitting = false;
}

}  // namespace ruckmill
