/*
 * One overlap query finds the colliders in the sphere, and dealHits deals damage and calls back
 * here to push each body.
 */
#include "round/SphericalDamagePoint.h"

#include "round/ColliderTable.h"
#include "round/Fallof.h"

namespace ruckmill {

void SphericalDamagePoint::ApplyForces(int maxDamage, FallofType fallof) {
    ColliderTable::Results hits;
    eng::Vector3 position = transform().position();
    int n = ColliderTable::overlapSphere(position, radius, static_cast<uint32_t>(impactCollisionMask), hits);
    dealHits(firstHits(hits, n), fallof, maxDamage, [&](eng::Rigidbody& body) {
        float strength = Fallof::getFallOffToValue(forceFallof, getPositionFalloff(body), force);
        // A push at or below the force floor is left out.
        if (strength > minForceValue) {
            // The push acts at the body's point nearest the centre and aims from there to the
            // body's own position.
            eng::Vector3 p = body.closestPointOnBounds(position);
            eng::Vector3 v = (body.transform().position() - p).normalized();
            // Always lift a little, also what lies straight below.
            if (v.y < 0.2f) v.y = 0.2f;
            push(body, v * strength, p);
        }
    });
    if (n > 0) dispatchAudioEffect();
    dispatchApplyDamageEvent();
    // Cleared only after the hits have been dealt.
    ColliderTable::clear(n);
}

}  // namespace ruckmill
