/*
 * Sweeps a capsule forward once per shot and turns what it finds into delayed hits. ApplyForces()
 * does the sweep and starts one bullet() routine per collider; each waits out its flight time,
 * then deals damage and kicks the body. The end of the game stops them through both the routine
 * name and the ended flag.
 */
#include "round/CapsuleCastDamagePoint.h"

#include <cmath>
#include <span>

#include "core/GameLayers.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "round/Fallof.h"
#include "round/GameModule.h"
#include "round/SweepHits.h"

namespace ruckmill {

void CapsuleCastDamagePoint::awake() {
    squareLength = maxLength * maxLength;
    castRadius = transform().localScale().x * 0.5f;
    // Half the scale is the distance from the middle to each end sphere's centre: a y scale of 2
    // puts them 1 above and 1 below.
    height = transform().localScale().y * 0.5f;
    GameModule::gameEnded.removeThenAdd(this, &CapsuleCastDamagePoint::onGameEnded);
    DamagePoint::awake();
}

void CapsuleCastDamagePoint::onDestroy() {
    GameModule::gameEnded.remove(this, &CapsuleCastDamagePoint::onGameEnded);
    DamagePoint::onDestroy();
}

void CapsuleCastDamagePoint::onGameEnded() {
    GameModule::gameEnded.remove(this, &CapsuleCastDamagePoint::onGameEnded);
    // The flag also covers bullets started after the game has ended, which the stop below can't
    // reach.
    ended = true;
    stopRoutine("bullet");
}

// The reach stays the same during double size; only the damage grows.
void CapsuleCastDamagePoint::RecalculateSectors() {
    radius = maxLength;
    maxSqr = maxLength * maxLength;
}

float CapsuleCastDamagePoint::flightTime(float sqrDistance) const {
    return eng::math::lerp(0.f, bulletFlyTime, Fallof::ratio(sqrDistance, squareLength));
}

void CapsuleCastDamagePoint::ApplyForces(int maxDamage, FallofType fallof) {
    eng::Vector3 position = transform().position();
    // World up, so the capsule stays upright when the shape tilts.
    eng::Vector3 up = eng::Vector3::up() * height;
    eng::Vector3 forward = transform().forward();
    SweepHits found([&](std::span<eng::RaycastHit> hits) {
        return eng::Physics::capsuleCastAll(position - up, position + up, castRadius, forward, hits, maxLength,
                                            static_cast<uint32_t>(impactCollisionMask));
    });
    if (found.count() > 0) dispatchAudioEffect();
    bool doubled = sizemulitplier > 1;
    for (const eng::Handle<eng::Collider>& target : found.colliders()) {
        if (doubled)
            startRoutine(bullet(target, 2 * maxDamage, FallofType::Constant), "bullet");
        else
            startRoutine(bullet(target, maxDamage, fallof), "bullet");
    }
    // Raised even when nothing was hit, and without waiting for the bullets to land.
    dispatchApplyDamageEvent();
}

// The handle is taken by value because the routine outlives the loop that started it.
eng::Routine CapsuleCastDamagePoint::bullet(eng::Handle<eng::Collider> target, int damage, FallofType fallof) {
    eng::Collider* aimed = target.get();
    if (!aimed) co_return;
    // Measured before the wait, so a target that moves afterwards doesn't change its flight time.
    float wait = flightTime((aimed->transform().position() - transform().position()).sqrMagnitude());
    co_await eng::WaitSeconds(wait);
    if (ended) co_return;
    // Another bullet of this frame may have torn the target down: the hit list of one re-checks it.
    dealHits(std::span(&target, 1), fallof, damage, [](eng::Rigidbody& body) {
        if (!pushable(body)) return;
        if (body.gameObject().layer() == layerNumber(GameLayer::Heavy))
            body.addForce(eng::Vector3::up() * 30.f, eng::ForceMode::Impulse);
        float r1 = eng::Random::range(0.f, 1.f);
        float r2 = eng::Random::range(0.f, 1.f);
        float r3 = eng::Random::range(0.f, 1.f);
        body.addTorque(eng::Vector3{r1, r2, r3} * 900.f, eng::ForceMode::Impulse);
    });
}

}  // namespace ruckmill
