// The physics vocabulary shared by bodies, colliders and queries: force modes, layers, bounds and hits.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/Bounds.h"
#include "platform/math/Math.h"
#include "platform/scene/Layers.h"

namespace eng {

class Collider;
class Rigidbody;

// How a force, torque or explosion is applied. Force and Acceleration act over the next step;
// Impulse and VelocityChange change the velocity at once. Acceleration and VelocityChange ignore mass.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Every value finite: what the physics accepts, so nothing undefined reaches the solver.
inline bool isFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Layers are numbered 0 to 31 and mean nothing to the engine but the hidden one (scene/Layers.h).
constexpr int LAYER_COUNT = 32;
constexpr uint32_t ALL_LAYERS = 0xffffffffu;
constexpr uint32_t layerBit(int layer) { return layer >= 0 && layer < LAYER_COUNT ? 1u << layer : 0u; }

// Which axes of a body the solver may not move; values can be combined.
enum RigidbodyConstraints : uint32_t {
    CONSTRAIN_NONE = 0,
    FREEZE_POSITION_X = 1u << 1,
    FREEZE_POSITION_Y = 1u << 2,
    FREEZE_POSITION_Z = 1u << 3,
    FREEZE_ROTATION_X = 1u << 4,
    FREEZE_ROTATION_Y = 1u << 5,
    FREEZE_ROTATION_Z = 1u << 6,
    FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y | FREEZE_POSITION_Z,
    FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z,
    FREEZE_ALL = FREEZE_POSITION | FREEZE_ROTATION,
};

// Which sides of a character controller touched something during its last move.
enum CollisionFlags : uint32_t {
    COLLIDED_NONE = 0,
    COLLIDED_SIDES = 1u << 0,
    COLLIDED_ABOVE = 1u << 1,
    COLLIDED_BELOW = 1u << 2,
};

// One hit of a ray or a sweep. The pointers are valid for the frame of the query.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Vector3 point;
    Vector3 normal;
    float distance = 0.f;
};

}  // namespace eng
