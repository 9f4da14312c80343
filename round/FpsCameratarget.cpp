/*
 * Moves its object after movetarget with a spring and keeps it turned to lookTarget. update sets
 * the position and the look point's height, and lateUpdate turns the object once both are in
 * place. During a frenzy the following stops: movetarget becomes a child at this object's origin,
 * until onFrenzyEnd returns it to the parent and local position saved in awake.
 */
#include "round/FpsCameratarget.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsTypes.h"
#include "platform/time/Time.h"
#include "round/Frenzy.h"

namespace ruckmill {

eng::Vector3 FpsCameratarget::smoothDamp(eng::Vector3 current, eng::Vector3 target, eng::Vector3& velocity,
                                         float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (!(dt > 0.f)) return current;
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    eng::Vector3 change = current - target;
    eng::Vector3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    eng::Vector3 result = target + (change + temp) * decay;
    if (!eng::isFinite(result)) {
        // The velocity is kept between frames, so a broken one would spoil every later step.
        velocity = {};
        return target;
    }
    return result;
}

void FpsCameratarget::awake() {
    if (eng::GameObject* move = movetarget.get()) {
        eng::Transform* parent = move->transform().parent();
        positionTargetParent = parent ? &parent->gameObject() : nullptr;
        localPosition = move->transform().localPosition();
    }
    originalLocal = transform().localPosition();
    Frenzy::FrenzyStarted.removeThenAdd(this, &FpsCameratarget::onFrenzyEnter);
    Frenzy::FrenzyEnded.removeThenAdd(this, &FpsCameratarget::onFrenzyEnd);
}

void FpsCameratarget::start() {
    if (eng::GameObject* look = lookTarget.get())
        lookTargetOriginalY = lookTargetY = look->transform().localPosition().y;
}

void FpsCameratarget::onDestroy() {
    Frenzy::FrenzyStarted.remove(this, &FpsCameratarget::onFrenzyEnter);
    Frenzy::FrenzyEnded.remove(this, &FpsCameratarget::onFrenzyEnd);
}

void FpsCameratarget::update() {
    if (!Frenzy::isInFrenzy()) relativemovementOfTarget();
}

void FpsCameratarget::relativemovementOfTarget() {
    eng::GameObject* move = movetarget.get();
    if (!move) return;
    eng::Vector3 p = transform().inverseTransformPoint(move->transform().position());
    if (!eng::isFinite(p)) return;
    float x = std::clamp(p.x, -0.3f, 0.3f);
    float z = std::clamp(p.z, -0.4f, 0.4f);
    // A head 0.2 below this object lowers the look height by 0.26; a raised head leaves it at its
    // original value.
    lookTargetY = p.y < 0.f ? lookTargetOriginalY + 1.3f * p.y : lookTargetOriginalY;
    float dt = eng::Time::deltaTime();
    if (eng::GameObject* look = lookTarget.get()) {
        eng::Vector3 lp = look->transform().localPosition();
        // Eases from the present height: at dt 0.02 it covers a tenth of the gap.
        lookTargetY = eng::math::lerp(lp.y, lookTargetY, dt * 5.f);
        look->transform().setLocalPosition({lp.x, lookTargetY, lp.z});
    }
    // The goal has no local height, so a dropping head moves only the look point.
    eng::Vector3 goal = transform().transformPoint({x, 0.f, z});
    transform().setPosition(smoothDamp(transform().position(), goal, velocity, smoothTime, dt));
}

void FpsCameratarget::lateUpdate() {
    if (eng::GameObject* look = lookTarget.get()) {
        eng::Vector3 at = look->transform().position();
        // Two points that coincide give no direction to look in, so the last rotation stays.
        if ((at - transform().position()).sqrMagnitude() > 1e-10f) transform().lookAt(at);
    }
}

void FpsCameratarget::onFrenzyEnter() {
    if (eng::GameObject* move = movetarget.get()) {
        move->transform().setParent(&transform(), false);
        move->transform().setLocalPosition(eng::Vector3::zero());
    }
    // Drops the offset the spring had built up, because update no longer moves the object during a
    // frenzy.
    transform().setLocalPosition(originalLocal);
}

void FpsCameratarget::onFrenzyEnd() {
    eng::GameObject* move = movetarget.get();
    eng::GameObject* parent = positionTargetParent.get();
    if (!move || !parent) return;
    move->transform().setParent(&parent->transform(), false);
    move->transform().setLocalPosition(localPosition);
}

}  // namespace ruckmill
