// A box collider: full size and centre in the object's local space.
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::BOX) {}
    Vector3 size() const { return size_; }
    void setSize(Vector3 size);
};

}  // namespace eng
