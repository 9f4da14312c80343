// The one global random stream: our own generator and range functions, so seeded runs repeat everywhere.
#pragma once

#include <cstdint>

#include "platform/math/Quaternion.h"

namespace eng {

struct RandomState {
    uint32_t s[4] = {0, 0, 0, 0};
    bool operator==(const RandomState&) const = default;
};

// xoshiro128** with a splitmix seed; one instance lives in the engine.
class RandomStream {
public:
    explicit RandomStream(uint32_t seed = 1) { setSeed(seed); }
    void setSeed(uint32_t seed);
    RandomState state() const { return state_; }
    void setState(const RandomState& s);
    uint32_t nextU32();
    // [min, max); equal or reversed bounds give min.
    int range(int min, int max);
    // [min, max], both ends included; reversed bounds work the same way.
    float range(float min, float max);
    float value();  // [0, 1]
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();
    Quaternion rotation();

private:
    RandomState state_;
};

// Calls to the running engine's stream.
class Random {
public:
    static void initState(uint32_t seed);
    static RandomState state();
    static void setState(const RandomState& s);
    static int range(int min, int maxExclusive);
    static float range(float min, float max);
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
    static RandomStream& stream();
};

}  // namespace eng
