/*
 * Sweeps a capsule of the computed length down by the stored height, then hands the colliders
 * found to dealHits along with the push for each body. The height is read once in awake and the
 * length comes from RecalculateSectors, so both must have run before ApplyForces. The sound needs
 * at least one hit, while the damage event goes out even when the sweep finds nothing.
 */
#include "round/VerticalLineDamagePoint.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/physics/Physics.h"
#include "round/Fallof.h"
#include "round/SweepHits.h"

namespace ruckmill {

void VerticalLineDamagePoint::awake() {
    height = transform().localPosition().y;
    DamagePoint::awake();
    useForcePointChild();
}

void VerticalLineDamagePoint::RecalculateSectors() {
    DamagePoint::RecalculateSectors();
    // A z scale of 0.5 at size 3 gives 0.5 × 2 × 3 = 3. A length that is not finite becomes 0,
    // which keeps the capsule's far end a valid point.
    lenght = transform().localScale().z * 2.f * static_cast<float>(sizemulitplier);
    if (!std::isfinite(lenght)) lenght = 0.f;
}

void VerticalLineDamagePoint::ApplyForces(int maxDamage, FallofType fallof) {
    eng::Transform& t = transform();
    eng::Vector3 a = t.position();
    eng::Vector3 b = a + t.forward() * lenght;
    SweepHits found([&](std::span<eng::RaycastHit> hits) {
        return eng::Physics::capsuleCastAll(a, b, radius, -t.up(), hits, height,
                                            static_cast<uint32_t>(impactCollisionMask));
    });
    if (found.count() > 0) dispatchAudioEffect();
    dealHits(found.colliders(), fallof, maxDamage, [&](eng::Rigidbody& body) {
        float strength = Fallof::getFallOffToValue(forceFallof, getPositionFalloff(body), getForce(body));
        if (strength > minForceValue) {
            eng::Vector3 p = body.closestPointOnBounds(forcePoint().position());
            eng::Vector3 v = (body.transform().position() - p).normalized();
            // v.y is at least -1, so with additionalUpVector at 2 the result is never below 1;
            // minimumUpVector matters only for smaller additions. The vector is not normalised
            // again, so the push can exceed strength.
            float y = std::max(v.y + additionalUpVector, minimumUpVector);
            push(body, eng::Vector3{v.x, y, v.z} * strength, p);
        }
    });
    dispatchApplyDamageEvent();
}

}  // namespace ruckmill
