#include "platform/physics/CharacterController.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace eng {

namespace {
constexpr int SLIDE_ITERATIONS = 4;
constexpr int RECOVER_ITERATIONS = 3;
constexpr int MAX_OVERLAPS = 8;
// How far below the capsule the ground probe looks, beyond the skin: short enough not to snap, long enough
// that rounding on flat ground does not make the grounded state flicker.
constexpr float GROUND_PROBE = 0.05f;
}  // namespace

CharacterController::CharacterController() : Collider(ColliderShape::CAPSULE) {
    radius_ = 0.5f;
    height_ = 2.f;
    direction_ = 1;
    controller_ = true;
}

void CharacterController::setRadius(float radius) {
    if (!std::isfinite(radius)) return;
    radius_ = std::fabs(radius);
    shapeChanged();
}

void CharacterController::setHeight(float height) {
    if (!std::isfinite(height)) return;
    height_ = std::fabs(height);
    shapeChanged();
}

uint32_t CharacterController::move(Vector3 motion) {
    flags_ = COLLIDED_NONE;
    Transform& t = gameObject().transform();
    Vector3 start = t.position();
    // Brings in this controller too when it was added this frame.
    if (isActiveAndEnabled()) PhysicsWorld::current().syncTransforms();
    if (!isFinite(motion) || !inPhysicsWorld()) {
        // Out of the world (inactive, hidden): nothing to collide with, so it does not move either.
        velocity_ = {};
        return flags_;
    }
    PhysicsWorld& world = PhysicsWorld::current();
    Vector3 offset = worldGeometry().center - start;
    Vector3 p = start + offset;
    float walkable = std::cos(slopeLimit_ * DEG2RAD);

    // Out of anything that moved into the capsule since the last move (a door that closed, a pushed prop).
    ControllerContact overlaps[MAX_OVERLAPS];
    for (int k = 0; k < RECOVER_ITERATIONS; ++k) {
        int n = world.controllerOverlaps(*this, p, overlaps);
        if (n == 0) break;
        for (int i = 0; i < n; ++i) p += overlaps[i].normal * (overlaps[i].distance + skinWidth_ * 0.5f);
    }

    Vector3 remaining = motion;
    for (int k = 0; k < SLIDE_ITERATIONS && remaining.sqrMagnitude() > 1e-12f; ++k) {
        float length = remaining.magnitude();
        Vector3 dir = remaining / length;
        ControllerContact hit;
        if (!world.sweepController(*this, p, dir * (length + skinWidth_), hit)) {
            p += remaining;
            break;
        }
        float travel = std::max(0.f, hit.distance - skinWidth_);
        travel = std::min(travel, length);
        p += dir * travel;
        Vector3 normal = hit.normal;
        if (normal.y >= walkable)
            flags_ |= COLLIDED_BELOW;
        else if (normal.y < -0.7f)
            flags_ |= COLLIDED_ABOVE;
        else
            flags_ |= COLLIDED_SIDES;
        // Too steep to walk on: slide along it as along a wall, never up it.
        if (normal.y < walkable && normal.y > 0.f) {
            Vector3 flat{normal.x, 0.f, normal.z};
            if (flat.sqrMagnitude() > 1e-8f) normal = flat.normalized();
        }
        remaining = dir * (length - travel);
        float into = Vector3::dot(remaining, normal);
        if (into < 0.f) remaining -= normal * into;
    }

    ControllerContact ground;
    grounded_ = (flags_ & COLLIDED_BELOW) != 0;
    if (!grounded_ && world.sweepController(*this, p, Vector3::down() * (skinWidth_ * 2.f + GROUND_PROBE), ground))
        grounded_ = ground.normal.y >= walkable;

    t.setPosition(p - offset);
    float dt = Time::deltaTime();
    velocity_ = dt > 0.f ? (t.position() - start) / dt : Vector3{};
    world.placeController(*this);
    return flags_;
}

}  // namespace eng
