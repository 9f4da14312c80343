// The parameters content sets on a particle system.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

namespace eng {

enum class EmitterShape : uint8_t {
    Point = 0,   // from the emitter's origin in every direction
    Sphere = 1,  // from inside a ball of shapeRadius, outwards
    Cone = 2,    // from a disc of shapeRadius, along +Z within coneAngle degrees
};

// Both ends included; a start value is drawn between them for each particle.
struct FloatRange {
    float min = 0.f;
    float max = 0.f;
};

struct ColorRange {
    Color min;
    Color max;
};

struct ParticleBurst {
    float time = 0.f;  // seconds into each cycle
    int count = 0;
};

struct ParticleSettings {
    int maxParticles = 1000;
    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5.f, 5.f};
    FloatRange startSpeed{5.f, 5.f};
    FloatRange startSize{1.f, 1.f};
    FloatRange startRotation{0.f, 0.f};
    ColorRange startColor{};
    float gravityModifier = 0.f;  // times the world's gravity, 9.81 down
    float emissionRate = 10.f;    // particles per second while playing
    bool emissionEnabled = true;  // rate and bursts; emit() works either way
    std::vector<ParticleBurst> bursts{};
    EmitterShape shape = EmitterShape::Cone;
    float shapeRadius = 1.f;
    float coneAngle = 25.f;
    bool worldSpace = false;  // particles stay where they were born when the emitter moves
};

}  // namespace eng
