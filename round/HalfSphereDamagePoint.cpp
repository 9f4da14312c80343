/*
 * Deals damage and pushes to the bodies on one side of a sphere. ApplyForces collects the
 * overlaps, then hands dealHits a side test and a push, so the base class does the damage.
 */
#include "round/HalfSphereDamagePoint.h"

#include "round/ColliderTable.h"
#include "round/Fallof.h"

namespace ruckmill {

void HalfSphereDamagePoint::awake() {
    DamagePoint::awake();
    useForcePointChild();
}

void HalfSphereDamagePoint::ApplyForces(int maxDamage, FallofType fallof) {
    ColliderTable::Results hits;
    eng::Vector3 position = transform().position();
    int n = ColliderTable::overlapSphere(position, radius, static_cast<uint32_t>(impactCollisionMask), hits);
    auto onItsSide = [&](eng::Rigidbody& body) {
        // Tests the body's nearest point, not its centre, in local space, so the half turns with
        // the object. A point exactly on dividerX is outside.
        return transform().inverseTransformPoint(body.closestPointOnBounds(position)).x < dividerX;
    };
    dealHits(firstHits(hits, n), fallof, maxDamage, onItsSide, [&](eng::Rigidbody& body) {
        float strength = Fallof::getFallOffToValue(forceFallof, getPositionFalloff(body), getForce(body));
        if (strength > minForceValue) {
            eng::Transform& point = forcePoint();
            eng::Vector3 v = (body.transform().position() - point.position()).normalized();
            // Keeps a level or lower body from being pushed downward.
            if (v.y <= 0.f) v.y = 0.1f;
            push(body, (v + point.forward()) * strength, body.closestPointOnBounds(point.position()));
        }
    });
    if (n > 0) dispatchAudioEffect();
    // Comes after the last use of the hits.
    ColliderTable::clear(n);
}

}  // namespace ruckmill
