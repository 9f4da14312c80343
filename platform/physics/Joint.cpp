/*
 * Holds a joint's settings and its registration with the physics world, which is told of each
 * accepted change while the joint is registered. Changing the connected body, anchor or axis also
 * clears haveFrames; the break limits leave it alone.
 */
#include "platform/physics/Joint.h"

#include <cmath>

#include "platform/physics/BulletNative.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

Joint::Joint() : native_(std::make_unique<JointNative>()) {}
Joint::~Joint() = default;

void Joint::settingsChanged() {
    if (world_) world_->jointChanged(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connected_ = body;
    native_->haveFrames = false;
    native_->hadConnected = false;
    settingsChanged();
}

void Joint::setAnchor(Vector3 local) {
    if (!isFinite(local)) return;
    anchor_ = local;
    native_->haveFrames = false;
    settingsChanged();
}

void Joint::setAxis(Vector3 local) {
    if (!isFinite(local)) return;
    axis_ = local;
    native_->haveFrames = false;
    settingsChanged();
}

void Joint::setBreakForce(float force) {
    // Only NaN is refused, keeping the old limit; infinity must pass because it is UNBREAKABLE.
    breakForce_ = std::isnan(force) ? breakForce_ : force;
    settingsChanged();
}

void Joint::setBreakTorque(float torque) {
    breakTorque_ = std::isnan(torque) ? breakTorque_ : torque;
    settingsChanged();
}

bool Joint::inPhysicsWorld() const {
    if (world_) world_->applyChanges();
    return world_ && native_->inWorld;
}

void Joint::onEnable() {
    // A broken joint is not registered again; world_ stays null, so later setters notify nobody.
    if (broken_) return;
    world_ = &PhysicsWorld::current();
    world_->addJoint(*this);
}

void Joint::onDisable() {
    if (world_) world_->removeJoint(*this);
    world_ = nullptr;
}

void Joint::onDestroy() { onDisable(); }

}  // namespace eng
