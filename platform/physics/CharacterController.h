// The character's mover: an upright capsule moved by collide-and-slide. It is blocked by solid colliders of
// the layers its own layer collides with, pushes nothing, and sits in the world as a kinematic collider so
// that triggers and bodies meet it.
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

class CharacterController : public Collider {
public:
    CharacterController();

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    // The gap kept between the capsule and what it touches.
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float width) { skinWidth_ = width > 0.f ? width : 0.001f; }
    // Steeper ground than this (degrees) is a wall.
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.f, 90.f); }

    // Moves by `motion` (world units), sliding along what it meets; returns the sides touched.
    uint32_t move(Vector3 motion);
    // On walkable ground after the last move, checked with a short probe below the capsule.
    bool isGrounded() const { return grounded_; }
    uint32_t collisionFlags() const { return flags_; }
    // The displacement of the last move divided by the frame's delta.
    Vector3 velocity() const { return velocity_; }

private:
    float skinWidth_ = 0.02f;
    float slopeLimit_ = 45.f;
    bool grounded_ = false;
    uint32_t flags_ = COLLIDED_NONE;
    Vector3 velocity_;
};

}  // namespace eng
