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
    for (int i = 0; i < n; ++i) {
        eng::Collider* collider = hits[i].get();
        eng::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
        if (!body) continue;
        eng::Vector3 c = body->closestPointOnBounds(position);
        if (!(transform().inverseTransformPoint(c).z < dividerZ)) continue;
        if (angleBetween(c - position, forward) > maxAngle) continue;
        ApplyDamage(body, fallof, maxDamage);
        if (body->isRemoved()) continue;
        float strength = Fallof::getFallOffToValue(forceFallof, getPositionFalloff(*body), getForce(*body));
        if (strength > minForceValue) {
            eng::Vector3 v = (body->transform().position() - position).normalized();
            if (v.y <= 0.f) v.y = 0.1f;
            push(*body, (v + forward) * strength, c);
        }
    }
    if (n > 0) dispatchAudioEffect();
    ColliderTable::clear(n);
}

}  // namespace ruckmill
