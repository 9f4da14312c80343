/*
 * Damages the active bodies in a ball, then gives the survivors an explosion push whose radius is
 * 1.6 times that of the query.
 */
#include "round/ExplosionDamagePoint.h"

#include "round/ColliderTable.h"

namespace ruckmill {

void ExplosionDamagePoint::ApplyForces(int maxDamage, FallofType fallof) {
    ColliderTable::Results hits;
    eng::Vector3 position = transform().position();
    int n = ColliderTable::overlapSphere(position, radius, static_cast<uint32_t>(impactCollisionMask), hits);
    eng::Vector3 centre{position.x, 0.3f, position.z};
    auto active = [](eng::Rigidbody& body) { return pushable(body); };
    dealHits(firstHits(hits, n), fallof, maxDamage, active, [&](eng::Rigidbody& body) {
        // Checked again because the damage just dealt may have deactivated a body that passed the
        // filter.
        if (!affectPhysics || !pushable(body)) return;
        float strength = getForce(body);
        if (strength > minForceValue)
            body.addExplosionForce(strength, centre, radius * 1.6f, 2.f, eng::ForceMode::Impulse);
    });
    if (n > 0) dispatchAudioEffect();
    // Raised even when nothing was hit, unlike the sound.
    dispatchApplyDamageEvent();
    ColliderTable::clear(n);
}

}  // namespace ruckmill
