// One keyframed channel of a clip: up to four floats per key (a vector, a quaternion or a colour), sampled linearly.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/math/Vector.h"

namespace eng {

struct Keyframe {
    float time = 0.f;
    Vector4 value;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; content may list them in any order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Before the first key the first value holds, after the last key the last value.
    Vector4 evaluate(float time) const;
    bool empty() const { return keys_.empty(); }
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace eng
