/*
 * Keeps keys in time order and blends the two around a given time, each of the four components on
 * its own; evaluate's binary search depends on the constructor's sort.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Vector4 AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return {};
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // With keys at 0, 1 and 3, time 1.5 finds b at 3 and a at 1, so f is 0.25.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    float f = span > 0.f ? (time - a.time) / span : 1.f;
    return {a.value.x + (b.value.x - a.value.x) * f, a.value.y + (b.value.y - a.value.y) * f,
            a.value.z + (b.value.z - a.value.z) * f, a.value.w + (b.value.w - a.value.w) * f};
}

}  // namespace eng
