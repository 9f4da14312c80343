// One live particle as the billboard renderer reads it: world or emitter-local position, size, rotation, colour, age.
#pragma once

#include "platform/math/Vector.h"

namespace eng {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1.f;
    float rotation = 0.f;  // degrees about the view axis
    Color color;
    float age = 0.f;
    float lifetime = 1.f;
};

}  // namespace eng
