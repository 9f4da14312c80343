// What a component learns about a contact with another collider.
#pragma once

#include "platform/math/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

// Seen from the receiver: the pointers name the other side and are valid during the hook only.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null for a static collider
    GameObject* gameObject = nullptr;
    // Velocity of the other side relative to the receiver at the contact point, just before the step
    // that made the contact: a box dropped on the floor reports an upward velocity to the box.
    Vector3 relativeVelocity;
    Vector3 point;
    Vector3 normal;  // points from the other side towards the receiver
};

}  // namespace eng
