#include "round/AngledDamagePoint.h"

#include <cmath>

#include "platform/math/Math.h"
#include "round/ColliderTable.h"
#include "round/Fallof.h"

namespace ruckmill {

namespace {

// Degrees between two directions; a zero direction counts as straight ahead.
float angleBetween(eng::Vector3 a, eng::Vector3 b) {
    float la = a.magnitude(), lb = b.magnitude();
    if (!(la > 1e-6f) || !(lb > 1e-6f)) return 0.f;
    float c = std::clamp(eng::Vector3::dot(a, b) / (la * lb), -1.f, 1.f);
    return std::acos(c) * 57.29578f;
}

}  // namespace

void AngledDamagePoint::ApplyForces(int maxDamage, FallofType fallof) {
    ColliderTable::Results hits;
    eng::Vector3 position = transform().position();
    eng::Vector3 forward = transform().forward();
    int n = ColliderTable::overlapSphere(position, radius, static_cast<uint32_t>(impactCollisionMask), hits);
    // The body's nearest point as it was before its damage: the push lands there even if a death reaction
    // changed the body's bounds.
    eng::Vector3 c;
    auto inTheCone = [&](eng::Rigidbody& body) {
        c = body.closestPointOnBounds(position);
        return transform().inverseTransformPoint(c).z < dividerZ && !(angleBetween(c - position, forward) > maxAngle);
    };
    dealHits(firstHits(hits, n), fallof, maxDamage, inTheCone, [&](eng::Rigidbody& body) {
        float strength = Fallof::getFallOffToValue(forceFallof, getPositionFalloff(body), getForce(body));
        if (strength > minForceValue) {
            eng::Vector3 v = (body.transform().position() - position).normalized();
            if (v.y <= 0.f) v.y = 0.1f;
            push(body, (v + forward) * strength, c);
        }
    });
    if (n > 0) dispatchAudioEffect();
    ColliderTable::clear(n);
}

}  // namespace ruckmill
