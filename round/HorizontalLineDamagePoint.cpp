/*
 * Casts a capsule sideways past the object, hands the colliders it meets to dealHits, and pushes
 * struck bodies back against the direction of the sweep.
 */
#include "round/HorizontalLineDamagePoint.h"

#include <cmath>
#include <span>

#include "platform/physics/Physics.h"
#include "round/Fallof.h"
#include "round/SweepHits.h"

namespace ruckmill {

void HorizontalLineDamagePoint::awake() {
    DamagePoint::awake();
    useForcePointChild();
}

void HorizontalLineDamagePoint::RecalculateSectors() {
    DamagePoint::RecalculateSectors();
    // A local z scale of 3 with a multiplier of 1 gives a length of 6.
    lenght = transform().localScale().z * 2.f * static_cast<float>(sizemulitplier);
    if (!std::isfinite(lenght)) lenght = 0.f;
}

void HorizontalLineDamagePoint::ApplyForces(int maxDamage, FallofType fallof) {
    eng::Transform& t = transform();
    eng::Vector3 right = t.right();
    // With radius 2 the capsule starts 3 to the right and travels width + 3, so its axis ends
    // exactly width to the left of the object.
    eng::Vector3 a = t.position() + right * (radius * 1.5f);
    eng::Vector3 b = a + t.forward() * lenght;
    SweepHits found([&](std::span<eng::RaycastHit> hits) {
        return eng::Physics::capsuleCastAll(a, b, radius, -right, hits, width + radius * 1.5f,
                                            static_cast<uint32_t>(impactCollisionMask));
    });
    eng::Vector3 lift = t.up() * 0.4f + right;
    dealHits(found.colliders(), fallof, maxDamage, [&](eng::Rigidbody& body) {
        float strength = Fallof::getFallOffToValue(forceFallof, getPositionFalloff(body), getForce(body));
        if (strength > minForceValue) push(body, lift * strength, body.closestPointOnBounds(forcePoint().position()));
    });
}

}  // namespace ruckmill
