/*
 * Damages the bodies in a ball and shoves those that survive along one direction, working from its
 * own copy of the hits.
 */
#include "round/DirectionalSphereDamagePoint.h"

#include "platform/math/Math.h"
#include "round/ColliderTable.h"

namespace ruckmill {

void DirectionalSphereDamagePoint::ApplyForces(int maxDamage, FallofType fallof) {
    ColliderTable::Results hits;
    eng::Vector3 position = transform().position();
    eng::Vector3 forward = transform().forward();
    int n = ColliderTable::overlapSphere(position, radius, static_cast<uint32_t>(impactCollisionMask), hits);
    dealHits(firstHits(hits, n), fallof, maxDamage, [&](eng::Rigidbody& body) {
        // A force of 40 at ratio 0.25 leaves 30.
        float strength = eng::math::lerp(getForce(body), 0.f, getPositionFalloff(body));
        // push makes this check itself, but the explosion force below does not go through it.
        if (strength >= minForceValue && pushable(body)) {
            push(body, forward * strength, body.closestPointOnBounds(position));
            body.addExplosionForce(2.f, position, radius, 0.f, eng::ForceMode::Force);
        }
    });
    if (n > 0) dispatchAudioEffect();
    ColliderTable::clear(n);
}

}  // namespace ruckmill
