// Joints in the world: one six-axis Bullet constraint each, rebuilt when a setting or one of its bodies changes.
#include <cmath>

#include "platform/physics/BulletNative.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace eng {

void PhysicsWorld::rebuildJoint(Joint& j) {
    Native& n = *native_;
    JointNative& jn = *j.native_;
    if (!jn.dirty) return;
    jn.dirty = false;
    if (jn.inWorld) n.world.removeConstraint(jn.constraint.get());
    jn.inWorld = false;
    jn.constraint.reset();
    if (j.broken_) return;

    // Waits for its bodies: tried again whenever the world changes.
    Rigidbody* a = j.getComponent<Rigidbody>();
    Rigidbody* b = j.connected_.get();
    bool ready = a && a->world_ == this && a->native_->inWorld;
    if (b && (b->world_ != this || !b->native_->inWorld)) ready = false;
    // A connected body that is gone leaves the joint holding nothing rather than tying it to the world.
    if (!b && jn.hadConnected) ready = false;
    if (!ready) {
        jn.dirty = true;
        return;
    }
    btRigidBody& ra = *a->native_->body;
    btRigidBody& rb = b ? *b->native_->body : btTypedConstraint::getFixedBody();

    const Transform& ta = a->gameObject().transform();
    Vector3 axis = j.axis_.normalized();
    if (axis.sqrMagnitude() == 0.f) axis = Vector3::right();
    btTransform frameA(toBt(Quaternion::fromToRotation(Vector3::right(), axis)),
                       toBt(Vector3::scale(j.anchor_, ta.lossyScale()) - a->native_->comOffset));
    btTransform worldFrame = ra.getWorldTransform() * frameA;
    if (!jn.haveFrames) {
        // The connected side keeps the anchor where it was when the joint was first made.
        jn.haveFrames = true;
        jn.hadConnected = b != nullptr;
        if (b) {
            const Transform& tb = b->gameObject().transform();
            Quaternion inv = Quaternion::inverse(tb.rotation());
            jn.connectedAnchor = inv * (fromBt(worldFrame.getOrigin()) - tb.position());
            jn.frameInConnected = inv * fromBt(worldFrame.getRotation());
        } else {
            jn.connectedAnchor = fromBt(worldFrame.getOrigin());
            jn.frameInConnected = fromBt(worldFrame.getRotation());
        }
    }
    btTransform frameB = toBt(jn.connectedAnchor, jn.frameInConnected);
    if (b) {
        const Transform& tb = b->gameObject().transform();
        frameB = rb.getWorldTransform().inverse() * toBt(tb.position(), tb.rotation()) * frameB;
    }
    jn.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rb, frameA, frameB, RO_XYZ);
    btGeneric6DofSpring2Constraint& c = *jn.constraint;
    for (int i = 0; i < 6; ++i) {
        // A lower limit above the upper one leaves the axis free.
        if (j.axisFree_[i])
            c.setLimit(i, 1.f, -1.f);
        else
            c.setLimit(i, 0.f, 0.f);
    }
    c.enableSpring(3, j.springOn_);
    if (j.springOn_) {
        c.setStiffness(3, std::max(j.spring_, 0.f));
        c.setDamping(3, std::max(j.damper_, 0.f));
        c.setEquilibriumPoint(3, j.targetAngle_ * DEG2RAD);
    }
    float limit = std::min(j.breakForce_, j.breakTorque_);
    c.setBreakingImpulseThreshold(std::isfinite(limit) ? std::max(limit, 0.f) * n.lastStep : SIMD_INFINITY);
    n.world.addConstraint(&c, true);
    jn.inWorld = true;
}

void PhysicsWorld::breakJoint(Joint& j) {
    JointNative& jn = *j.native_;
    if (jn.inWorld) native_->world.removeConstraint(jn.constraint.get());
    jn.inWorld = false;
    jn.constraint.reset();
    j.broken_ = true;
    GameObject::destroy(&j);
}

void PhysicsWorld::updateJoints(float /*step*/) {
    // A break force of nothing snaps the joint at this step, loaded or not.
    for (Joint* j : native_->joints)
        if (!j->broken_ && j->native_->inWorld && !(j->breakForce_ > 0.f && j->breakTorque_ > 0.f)) breakJoint(*j);
}

void PhysicsWorld::checkBrokenJoints() {
    for (Joint* j : native_->joints)
        if (!j->broken_ && j->native_->inWorld && !j->native_->constraint->isEnabled()) breakJoint(*j);
}

}  // namespace eng
