/*
 * Turns calls on one component into Bullet operations on its native body, as long as a
 * PhysicsWorld holds it. onEnable and onDisable register and unregister it with the world.
 * Settings are stored in the component and reported through changed(), while velocities, forces
 * and sleep act on the Bullet body directly. Those direct calls go through simulated(), which
 * syncs the world first, so a body just enabled or edited is up to date before it is read or
 * pushed. Pushes and velocity writes do nothing on a kinematic or unsimulated body, or for
 * non-finite input.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletNative.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace eng {

namespace {
// Lets the setters keep their old value on NaN or infinity, which a std::max clamp alone would not
// reliably filter out.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

Rigidbody::Rigidbody() : native_(std::make_unique<BodyNative>()) {}
Rigidbody::~Rigidbody() = default;

// Without a world there is nobody to tell; the value stays in the field.
void Rigidbody::changed() {
    if (world_) world_->bodyChanged(*this);
}

// Not a plain getter: it runs a full sync, which may rebuild bodies, so fetch native_->body only
// after this call.
bool Rigidbody::simulated() const {
    if (world_) world_->syncTransforms();
    return native_->body && native_->inWorld;
}

// Cheaper than simulated(): it applies structural changes only and leaves moved transforms
// unsynced.
bool Rigidbody::inPhysicsWorld() const {
    if (world_) world_->applyChanges();
    return world_ && native_->body && native_->inWorld;
}

void Rigidbody::setMass(float mass) {
    // The floor keeps mass above zero, because Bullet treats a zero-mass body as static.
    mass_ = std::max(finiteOr(mass, mass_), 1e-7f);
    changed();
}
void Rigidbody::setDrag(float drag) {
    drag_ = std::max(finiteOr(drag, drag_), 0.f);
    changed();
}
void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(finiteOr(drag, angularDrag_), 0.f);
    changed();
}
void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    changed();
}
void Rigidbody::setKinematic(bool kinematic) {
    kinematic_ = kinematic;
    changed();
}
void Rigidbody::setConstraints(uint32_t constraints) {
    // Bits outside FREEZE_ALL are dropped.
    constraints_ = constraints & FREEZE_ALL;
    changed();
}

Vector3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    if (world_) world_->syncTransforms();
    Vector3 s = gameObject().transform().lossyScale();
    Vector3 c = native_->comOffset;
    // The native offset includes the transform's scale, so dividing gives local units: an offset
    // of 2 at scale 4 returns 0.5. An axis with zero scale returns 0 instead of dividing by zero.
    return {s.x != 0.f ? c.x / s.x : 0.f, s.y != 0.f ? c.y / s.y : 0.f, s.z != 0.f ? c.z / s.z : 0.f};
}
void Rigidbody::setCenterOfMass(Vector3 local) {
    if (!isFinite(local)) return;
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    changed();
}
void Rigidbody::resetCenterOfMass() {
    customCenterOfMass_ = false;
    changed();
}
Vector3 Rigidbody::worldCenterOfMass() const {
    if (simulated()) return fromBt(native_->body->getCenterOfMassPosition());
    const Transform& t = gameObject().transform();
    return t.position() + t.rotation() * Vector3::scale(centerOfMass_, t.lossyScale());
}

Vector3 Rigidbody::velocity() const { return simulated() ? fromBt(native_->body->getLinearVelocity()) : Vector3{}; }
void Rigidbody::setVelocity(Vector3 v) {
    if (!isFinite(v) || !simulated() || kinematic_) return;
    // The linear factor is per axis, so an axis with factor 0 gets no velocity.
    native_->body->setLinearVelocity(toBt(v) * native_->body->getLinearFactor());
    // Writing zero does not wake a sleeping body.
    if (v.sqrMagnitude() > 0.f) native_->body->activate(true);
}
Vector3 Rigidbody::angularVelocity() const {
    return simulated() ? fromBt(native_->body->getAngularVelocity()) : Vector3{};
}
void Rigidbody::setAngularVelocity(Vector3 w) {
    if (!isFinite(w) || !simulated() || kinematic_) return;
    native_->body->setAngularVelocity(toBt(w) * native_->body->getAngularFactor());
    if (w.sqrMagnitude() > 0.f) native_->body->activate(true);
}
Vector3 Rigidbody::pointVelocity(Vector3 worldPoint) const {
    if (!simulated()) return {};
    btRigidBody& b = *native_->body;
    // Bullet expects the point relative to the centre of mass, in world axes, and adds the spin's
    // share: spinning at 1 rad/s about z, a point 2 along x gains 2 along y.
    return fromBt(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

void Rigidbody::sleep() {
    if (!simulated() || kinematic_) return;
    native_->body->setLinearVelocity({0, 0, 0});
    native_->body->setAngularVelocity({0, 0, 0});
    native_->body->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::wakeUp() {
    if (simulated() && !kinematic_) native_->body->activate(true);
}
bool Rigidbody::isSleeping() const {
    return simulated() && !kinematic_ && native_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
    if (!isFinite(force) || !simulated() || kinematic_) return;
    btRigidBody& b = *native_->body;
    // Bullet drops an impulse on a sleeping body at the next step, so every push wakes it first.
    b.activate(true);
    btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying first cancels it: 3 on a mass of 2
            // applies 6 and accelerates by 3.
            b.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Bypasses mass, so the linear factor has to be applied by hand.
            b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
            break;
    }
}

void Rigidbody::addRelativeForce(Vector3 localForce, ForceMode mode) {
    addForce(gameObject().transform().rotation() * localForce, mode);
}

void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
    if (!isFinite(torque) || !simulated() || kinematic_) return;
    btRigidBody& b = *native_->body;
    b.activate(true);
    btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
            // Only summed here, so several calls add up; the Bullet body is not touched by this
            // call.
            native_->pendingAngularAcceleration += torque;
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
            break;
    }
}

void Rigidbody::addRelativeTorque(Vector3 localTorque, ForceMode mode) {
    addTorque(gameObject().transform().rotation() * localTorque, mode);
}

void Rigidbody::addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (!isFinite(force) || !isFinite(worldPoint) || !simulated() || kinematic_) return;
    btRigidBody& b = *native_->body;
    b.activate(true);
    btVector3 rel = toBt(worldPoint) - b.getCenterOfMassPosition();
    btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Scaling by mass makes the linear velocity change equal the input; the spin still
            // depends on the body's inertia.
            b.applyImpulse(f * mass_, rel);
            break;
    }
}

void Rigidbody::addExplosionForce(float force, Vector3 center, float radius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !isFinite(center) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) return;
    if (!simulated() || kinematic_) return;
    Vector3 nearest = closestPointOnBounds(center);
    float distance = Vector3::distance(nearest, center);
    radius = std::fabs(radius);
    if (radius > 0.f && distance > radius) return;
    // Linear falloff from the nearest point of the bounds: radius 10 and distance 4 give 0.6, and
    // the edge gives 0. A zero radius means full force at any distance.
    float scale = radius > 0.f ? 1.f - distance / radius : 1.f;
    // Lowering the origin tilts the push upwards; the falloff above still uses the real centre.
    Vector3 origin = center - Vector3::up() * upwardsModifier;
    Vector3 direction = (nearest - origin).normalized();
    // A centre inside the bounds with no upward shift gives no line; push away from the body's centre instead.
    if (direction.sqrMagnitude() == 0.f) direction = (worldCenterOfMass() - origin).normalized();
    // Last resort when the body's centre coincides with the origin too.
    if (direction.sqrMagnitude() == 0.f) direction = Vector3::up();
    native_->body->activate(true);
    addForce(direction * (force * scale), mode);
}

Bounds Rigidbody::bounds() const {
    if (world_) world_->syncTransforms();
    bool any = false;
    // With no child colliders the result is a zero-size box at the transform's position.
    Bounds result{gameObject().transform().position(), {}};
    for (Collider* c : native_->children) {
        Bounds b = c->bounds();
        // The first box replaces that placeholder, so the transform's position does not stretch
        // the result.
        if (!any)
            result = b;
        else
            result.encapsulate(b);
        any = true;
    }
    return result;
}

void Rigidbody::onEnable() {
    world_ = &PhysicsWorld::current();
    world_->addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
    world_ = nullptr;
}

void Rigidbody::onDestroy() {
    // Leaves the world before the native body is released, so the world is not left holding it.
    // After an earlier onDisable, world_ is null and this does nothing.
    onDisable();
    native_->release();
}

}  // namespace eng
