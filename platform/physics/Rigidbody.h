// A rigid body: makes its object (and the colliders on it and its descendants) move under forces and contacts.
#pragma once

#include <memory>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace eng {

class PhysicsWorld;
struct BodyNative;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    // Linear and angular drag: the velocity shrinks by a factor 1 / (1 + drag x step) each step.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // A kinematic body follows its transform, pushes dynamic bodies and takes no forces.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    uint32_t constraints() const { return constraints_; }
    void setConstraints(uint32_t constraints);
    // Bullet's solver has no per-body count: the value is kept and reported, and the world's count applies.
    int solverIterations() const { return solverIterations_; }
    void setSolverIterations(int iterations) { solverIterations_ = iterations < 1 ? 1 : iterations; }

    // In the object's local space; by default the volume-weighted centre of its colliders.
    Vector3 centerOfMass() const;
    void setCenterOfMass(Vector3 local);
    void resetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    // Radians per second about world axes.
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);
    Vector3 pointVelocity(Vector3 worldPoint) const;

    void sleep();
    void wakeUp();
    bool isSleeping() const;

    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // A push along the line from `center`, lowered by `upwardsModifier`, to the nearest point of the body's
    // bounds, falling off linearly to nothing at `radius` (full everywhere when the radius is 0). Wakes the body.
    void addExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    // The union of the world bounds of the body's solid colliders (its position when it has none).
    Bounds bounds() const;
    Vector3 closestPointOnBounds(Vector3 point) const { return bounds().closestPoint(point); }
    bool inPhysicsWorld() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    void changed();
    bool simulated() const;

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_;
    uint32_t constraints_ = CONSTRAIN_NONE;
    int solverIterations_ = 6;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<BodyNative> native_;
};

}  // namespace eng
