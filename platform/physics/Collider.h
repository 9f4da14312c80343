// Colliders: the shapes of a scene object in the physics world. Several may sit on one body (on its object or
// on its descendants); each keeps its own layer (its object's), enabled flag and active flag, and queries
// report each on its own. A collider without a body in its parents is static; a trigger reports overlaps
// and pushes nothing.
#pragma once

#include <memory>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;
struct ColliderNative;

enum class ColliderShape { BOX, SPHERE, CAPSULE };

// A collider's shape in world space, scale applied.
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::BOX;
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;      // box
    float radius = 0.f;       // sphere and capsule
    float halfSegment = 0.f;  // capsule: half the distance between the centres of its end spheres
    int axis = 1;             // capsule: 0 x, 1 y, 2 z of the object
    Vector3 segmentEnd(float sign) const;
};

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape shape() const { return shape_; }
    bool isCharacterController() const { return controller_; }
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape in its object's local space.
    Vector3 center() const { return center_; }
    void setCenter(Vector3 center);

    // The nearest enabled body on the object or its parents (a trigger reports it too, though it moves on
    // its own object); none for character controllers and static colliders.
    Rigidbody* attachedRigidbody() const;
    // The body as the world last resolved it, without bringing the world up to date (for the engine's own use).
    Rigidbody* resolvedBody() const;
    // The exact axis-aligned world box around the shape at the transform's current pose.
    Bounds bounds() const;
    Vector3 closestPointOnBounds(Vector3 point) const { return bounds().closestPoint(point); }
    ColliderGeometry worldGeometry() const;
    // True while the collider takes part in the simulation and in queries.
    bool inPhysicsWorld() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    explicit Collider(ColliderShape shape);
    // Tells the world the shape changed; it rebuilds before the next step or query.
    void shapeChanged();

    Vector3 size_ = Vector3::one();  // box, full size
    float radius_ = 0.5f;            // sphere and capsule
    float height_ = 2.f;             // capsule, end to end
    int direction_ = 1;              // capsule axis
    bool controller_ = false;

private:
    friend class PhysicsWorld;
    ColliderShape shape_;
    bool trigger_ = false;
    Vector3 center_;
    PhysicsWorld* world_ = nullptr;  // the world it is registered with, while enabled and active
    std::unique_ptr<ColliderNative> native_;
};

}  // namespace eng
