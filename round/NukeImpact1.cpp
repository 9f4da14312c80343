/*
 * Finds the bodies around itself as soon as it awakes and starts one delayed strike for each hit
 * it accepts. Damage and delay are both fixed from the distance at that moment, while the target's
 * condition is checked again when the strike lands. A final routine removes the object after the
 * strikes, and the end of a round removes it early. All removal goes through leave, which also
 * cancels strikes still waiting.
 */
#include "round/NukeImpact1.h"

#include <cmath>
#include <memory>

#include "core/Hubward.h"
#include "core/boot/TheDevice.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "props/AbstractHealth.h"
#include "props/PropHealth.h"
#include "round/ColliderTable.h"
#include "round/Fallof.h"
#include "round/GameModule.h"

namespace ruckmill {

// Not the base's creation: the impact has no use for the power-ups or the Pointless push, and measures
// from itself.
void NukeImpact1::awake() {
    // The mask and the squared reach must be settled before impact() below, which reads both.
    if (TheDevice::performanceTier == 1) impactCollisionMask = static_cast<int>(LOW_TIER_LAYERS);
    RecalculateSectors();
    // Leaving from the pause screen raises only exitGame, so both round ends are heard.
    GameModule::gameEnded.removeThenAdd(this, &NukeImpact1::onGameEnded);
    GameModule::exitGame.removeThenAdd(this, &NukeImpact1::onGameEnded);
    impact();
}

void NukeImpact1::start() {
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, audioEffectName));
}

void NukeImpact1::onDestroy() {
    GameModule::gameEnded.remove(this, &NukeImpact1::onGameEnded);
    GameModule::exitGame.remove(this, &NukeImpact1::onGameEnded);
    DamagePoint::onDestroy();
}

void NukeImpact1::RecalculateSectors() {
    // Squaring would turn a negative radius into a positive reach, so it is set to zero first.
    if (!std::isfinite(radius) || radius < 0.f) radius = 0.f;
    // The default radius of 15 gives 225.
    maxDistance = radius * radius;
    maxSqr = maxDistance;
}

// With the defaults, a target 7.5 away has a ratio of 56.25 / 225 = 0.25 and takes 225 of the 300
// damage.
float NukeImpact1::getDamage(float sqrDistance) const {
    return eng::math::lerp(maxAreaDamage, minAreaDamage, Fallof::ratio(sqrDistance, maxDistance));
}

// The same target at 7.5 waits 0.3 + 0.25 * 0.3 = 0.375 s.
float NukeImpact1::getTime(float sqrDistance) const {
    return eng::math::lerp(minTime, maxTime, Fallof::ratio(sqrDistance, maxDistance));
}

void NukeImpact1::removeBuildup(eng::GameObject& object) {
    if (auto* health = object.getComponentInChildren<PropHealth>()) health->setAffectBuildUp(false);
}

void NukeImpact1::impact() {
    if (impacted_) return;
    impacted_ = true;
    ColliderTable::Results hits;
    eng::Vector3 centre = transform().position();
    int n = ColliderTable::overlapSphere(centre, radius, static_cast<uint32_t>(impactCollisionMask), hits);
    for (const eng::Handle<eng::Collider>& hit : firstHits(hits, n)) {
        eng::Collider* collider = hit.get();
        // Skips the impact's own collider, which the query may return as well.
        if (!collider || &collider->gameObject() == &gameObject()) continue;
        float d = (collider->transform().position() - centre).sqrMagnitude();
        // With the defaults the door waits 0.7 s, whatever its distance.
        float delay = collider->gameObject().name() == DOOR_NAME ? maxTime + DOOR_EXTRA_DELAY : getTime(d);
        startRoutine(strike(hit, getDamage(d), delay), "strike");
    }
    // Also with nothing around: an impact that waited for the round's end would outlive its effect.
    startRoutine(selfDestruction(), "selfDestruction");
    ColliderTable::clear(n);
}

// The parameters are taken by value because the routine outlives the loop and the result table
// that started it.
eng::Routine NukeImpact1::strike(eng::Handle<eng::Collider> target, float damage, float delay) {
    co_await eng::WaitSeconds(delay);
    if (leaving_) co_return;
    eng::Collider* collider = target.get();
    // The collider may have been destroyed or disabled during the wait, so nothing found at impact
    // time is relied on here.
    if (!collider || !collider->enabled()) co_return;
    eng::Rigidbody* body = collider->attachedRigidbody();
    if (!body || !body->gameObject().activeInHierarchy()) co_return;
    // Has to come before the hit, since the hit may be what destroys the prop.
    if (!affectFrenzyBuildUp) removeBuildup(body->gameObject());
    dealHit(*body, FallofType::Constant, eng::math::roundToInt(damage), [this](eng::Rigidbody& hitBody) {
        // A prop the blast killed is left where it fell; weak devices push nothing.
        if (TheDevice::performanceTier == 1 || !pushable(hitBody)) return;
        AbstractHealth* health = hitBody.getComponent<AbstractHealth>();
        if (health && !health->isAlive) return;
        hitBody.addExplosionForce(getForce(hitBody, areaImpactForce), transform().position(), radius,
                                  areaUpwardsModifier, eng::ForceMode::Impulse);
    });
}

eng::Routine NukeImpact1::selfDestruction() {
    // Must stay longer than the longest strike delay, because leave() stops waiting strikes. With
    // the defaults it is 2.6 s against the door's 0.7 s.
    co_await eng::WaitSeconds(maxTime + REMOVAL_EXTRA_DELAY);
    leave();
}

void NukeImpact1::onGameEnded() { leave(); }

void NukeImpact1::leave() {
    if (leaving_) return;
    // Set before anything else, so a second round-end event in the same frame returns early and a
    // strike that still resumes ends without dealing damage.
    leaving_ = true;
    GameModule::gameEnded.remove(this, &NukeImpact1::onGameEnded);
    GameModule::exitGame.remove(this, &NukeImpact1::onGameEnded);
    stopAllRoutines();
    eng::GameObject::destroy(&gameObject());
}

}  // namespace ruckmill
