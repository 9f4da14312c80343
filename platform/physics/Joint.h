// Joints tie the body on their object to a connected body (or to the world when there is none). They break
// when the impulse they carry in one step exceeds break force x step; a broken joint destroys itself.
#pragma once

#include <limits>
#include <memory>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace eng {

class PhysicsWorld;
struct JointNative;

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connected_.get(); }
    void setConnectedBody(Rigidbody* body);
    // In this object's local space.
    Vector3 anchor() const { return anchor_; }
    void setAnchor(Vector3 local);
    Vector3 axis() const { return axis_; }
    void setAxis(Vector3 local);
    float breakForce() const { return breakForce_; }
    // 0 (or less) breaks the joint at the next step whatever it carries.
    void setBreakForce(float force);
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float torque);
    bool isBroken() const { return broken_; }
    bool inPhysicsWorld() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static constexpr float UNBREAKABLE = std::numeric_limits<float>::infinity();

protected:
    Joint();
    // Free or locked state of the six axes in the joint's frame (x along `axis`): 0..2 linear, 3..5 angular.
    bool axisFree_[6] = {false, false, false, false, false, false};
    bool springOn_ = false;
    float spring_ = 0.f;
    float damper_ = 0.f;
    float targetAngle_ = 0.f;  // degrees about the axis
    void settingsChanged();

private:
    friend class PhysicsWorld;
    Handle<Rigidbody> connected_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right();
    float breakForce_ = UNBREAKABLE;
    float breakTorque_ = UNBREAKABLE;
    bool broken_ = false;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<JointNative> native_;
};

}  // namespace eng
