// A capsule collider: radius, height end to end, and the local axis it lies along (0 x, 1 y, 2 z).
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::CAPSULE) {}
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);
};

}  // namespace eng
