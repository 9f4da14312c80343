#include "round/DirectionalSphereDamagePoint.h"

#include "platform/math/Math.h"
#include "round/ColliderTable.h"

namespace ruckmill {

void DirectionalSphereDamagePoint::ApplyForces(int maxDamage, FallofType fallof) {
    ColliderTable::Results hits;
    eng::Vector3 position = transform().position();
    eng::Vector3 forward = transform().forward();
    int n = ColliderTable::overlapSphere(position, radius, static_cast<uint32_t>(impactCollisionMask), hits);
    for (int i = 0; i < n; ++i) {
        eng::Collider* collider = hits[i].get();
        eng::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
        if (!body) continue;
        ApplyDamage(body, fallof, maxDamage);
        if (body->isRemoved()) continue;
        float d = getPositionFalloff(*body);
        float strength = eng::math::lerp(getForce(*body), 0.f, d);
        if (strength >= minForceValue && pushable(*body)) {
            push(*body, forward * strength, body->closestPointOnBounds(position));
            body->addExplosionForce(2.f, position, radius, 0.f, eng::ForceMode::Force);
        }
    }
    if (n > 0) dispatchAudioEffect();
    ColliderTable::clear(n);
}

}  // namespace ruckmill
