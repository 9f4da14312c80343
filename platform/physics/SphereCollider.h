// A sphere collider: radius and centre in the object's local space (the largest scale axis scales it).
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::SPHERE) {}
    float radius() const { return radius_; }
    void setRadius(float radius);
};

}  // namespace eng
