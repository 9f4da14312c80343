/*
 * Keeps a collider's settings and tells the physics world when they change, while working out
 * world-space geometry on demand. Setters store a value and go through shapeChanged(), which
 * reaches the world only between onEnable() and onDisable(), when world_ is set. Queries about the
 * body or membership first let the world apply pending changes, then read native_. Geometry and
 * bounds come straight from the current transform instead, so they also work with no world.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletNative.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace eng {

namespace {
Vector3 axisVector(int axis) { return axis == 0 ? Vector3::right() : (axis == 2 ? Vector3::forward() : Vector3::up()); }
Vector3 absolute(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Vector3 ColliderGeometry::segmentEnd(float sign) const {
    return center + rotation * (axisVector(axis) * (halfSegment * sign));
}

Collider::Collider(ColliderShape shape) : shape_(shape), native_(std::make_unique<ColliderNative>()) {}
// Defined here because unique_ptr needs the complete ColliderNative to delete it, and the header
// only declares that type.
Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vector3 center) {
    if (!isFinite(center)) return;
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_) world_->applyChanges();
    return native_->body;
}

Rigidbody* Collider::resolvedBody() const { return native_->body; }

bool Collider::inPhysicsWorld() const {
    if (!world_) return false;
    world_->applyChanges();
    // A collider counts either through an object of its own or as part of a body's compound, and
    // then only while that body is in the world.
    return native_->inWorld || (native_->inCompound && native_->body && native_->body->inPhysicsWorld());
}

ColliderGeometry Collider::worldGeometry() const {
    const Transform& t = gameObject().transform();
    Vector3 scale = absolute(t.lossyScale());
    Quaternion rotation = t.rotation();
    ColliderGeometry g;
    g.shape = shape_;
    g.rotation = rotation;
    g.axis = std::clamp(direction_, 0, 2);
    // The offset takes the signed scale, so mirroring flips it to the other side, while sizes
    // below use the absolute scale and stay non-negative.
    g.center = t.position() + rotation * Vector3::scale(center_, t.lossyScale());
    switch (shape_) {
        case ColliderShape::BOX:
            g.halfExtents = Vector3::scale(absolute(size_), scale) * 0.5f;
            break;
        case ColliderShape::SPHERE:
            g.radius = std::fabs(radius_) * std::max({scale.x, scale.y, scale.z});
            break;
        case ColliderShape::CAPSULE: {
            float along = scale[g.axis];
            // The larger cross scale sets the radius. With radius 0.5, height 2, axis y and scale
            // (1, 2, 3), the radius is 1.5, half the height is 2 and halfSegment is 0.5.
            float across = std::max(scale[(g.axis + 1) % 3], scale[(g.axis + 2) % 3]);
            g.radius = std::fabs(radius_) * across;
            // Never shorter than its end spheres: a squat capsule becomes a sphere with
            // halfSegment 0, not a negative length.
            float halfTotal = std::max(std::fabs(height_) * along * 0.5f, g.radius);
            g.halfSegment = halfTotal - g.radius;
            break;
        }
    }
    return g;
}

Bounds Collider::bounds() const {
    ColliderGeometry g = worldGeometry();
    switch (g.shape) {
        case ColliderShape::BOX: {
            Vector3 ax = g.rotation * Vector3::right(), ay = g.rotation * Vector3::up(),
                    az = g.rotation * Vector3::forward();
            // Each world extent sums the box axes' absolute shares: half extents of 1 turned 45
            // degrees about y give about 1.41 in x and z.
            Vector3 e{std::fabs(ax.x) * g.halfExtents.x + std::fabs(ay.x) * g.halfExtents.y +
                          std::fabs(az.x) * g.halfExtents.z,
                      std::fabs(ax.y) * g.halfExtents.x + std::fabs(ay.y) * g.halfExtents.y +
                          std::fabs(az.y) * g.halfExtents.z,
                      std::fabs(ax.z) * g.halfExtents.x + std::fabs(ay.z) * g.halfExtents.y +
                          std::fabs(az.z) * g.halfExtents.z};
            return {g.center, e};
        }
        case ColliderShape::SPHERE:
            return {g.center, Vector3::one() * g.radius};
        case ColliderShape::CAPSULE: {
            Vector3 a = g.segmentEnd(1.f), b = g.segmentEnd(-1.f);
            Vector3 r = Vector3::one() * g.radius;
            return Bounds::fromMinMax(Vector3::min(a, b) - r, Vector3::max(a, b) + r);
        }
    }
    return {g.center, {}};
}

void Collider::onEnable() {
    world_ = &PhysicsWorld::current();
    world_->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
    world_ = nullptr;
}

void Collider::onDestroy() {
    // Unregisters while native_ is still intact; if already disabled, world_ is null and this does
    // nothing.
    onDisable();
    *native_ = ColliderNative{};  // its Bullet objects go now; the native itself is reused
}

}  // namespace eng
