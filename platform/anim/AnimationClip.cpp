/*
 * Builds keyframed clips in code. Each typed method packs its values into keys of four floats and
 * hands them to add, which makes a curve of them and appends it, so a second call for the same
 * path and target adds a curve and replaces nothing. The methods return the clip itself, so calls
 * can be chained.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/math/Quaternion.h"
#include "platform/os/Log.h"

namespace eng {

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : name_(std::move(name)), length_(length), wrapMode_(wrapMode) {
    // The negated test also catches NaN, which fails every comparison and would pass a plain
    // length_ < 0.
    if (!(length_ >= 0.f)) {
        Log::warning("clip '", name_, "' has length ", length, "; using 0");
        length_ = 0.f;
    }
}

void AnimationClip::add(std::string path, CurveTarget target, std::vector<Keyframe> keys) {
    // Nothing is stored for an empty list, so every curve the clip holds has at least one key.
    if (keys.empty()) {
        Log::warning("clip '", name_, "': a curve for '", path, "' has no keys and is left out");
        return;
    }
    curves_.push_back({std::move(path), target, AnimationCurve(std::move(keys))});
}

AnimationClip& AnimationClip::positionKeys(std::string path, std::initializer_list<std::pair<float, Vector3>> keys) {
    std::vector<Keyframe> k;
    for (const auto& [t, v] : keys) k.push_back({t, Vector4(v, 0.f)});
    add(std::move(path), CurveTarget::LocalPosition, std::move(k));
    return *this;
}

AnimationClip& AnimationClip::scaleKeys(std::string path, std::initializer_list<std::pair<float, Vector3>> keys) {
    std::vector<Keyframe> k;
    for (const auto& [t, v] : keys) k.push_back({t, Vector4(v, 0.f)});
    add(std::move(path), CurveTarget::LocalScale, std::move(k));
    return *this;
}

AnimationClip& AnimationClip::rotationKeys(std::string path, std::initializer_list<std::pair<float, Vector3>> keys) {
    std::vector<std::pair<float, Vector3>> sorted(keys);
    // The sign check below compares each key with its neighbour in time, so the order is needed
    // here already and cannot wait for the curve's own sort.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Keyframe> k;
    Quaternion previous;
    for (size_t i = 0; i < sorted.size(); ++i) {
        Quaternion q = Quaternion::euler(sorted[i].second);
        // q and -q are the same rotation; keep neighbours in one hemisphere so the blend takes the short way.
        if (i > 0 && Quaternion::dot(previous, q) < 0.f) q = {-q.x, -q.y, -q.z, -q.w};
        // Remember the key as stored, after any flip, so that the next key is matched to what it
        // will really blend with.
        previous = q;
        k.push_back({sorted[i].first, Vector4(q.x, q.y, q.z, q.w)});
    }
    add(std::move(path), CurveTarget::LocalRotation, std::move(k));
    return *this;
}

AnimationClip& AnimationClip::colorKeys(std::string path, std::initializer_list<std::pair<float, Color>> keys) {
    std::vector<Keyframe> k;
    for (const auto& [t, c] : keys) k.push_back({t, Vector4(c.r, c.g, c.b, c.a)});
    add(std::move(path), CurveTarget::Color, std::move(k));
    return *this;
}

AnimationClip& AnimationClip::alphaKeys(std::string path, std::initializer_list<std::pair<float, float>> keys) {
    std::vector<Keyframe> k;
    // Alpha sits in x, not in w where colorKeys puts it.
    for (const auto& [t, a] : keys) k.push_back({t, Vector4(a, 0.f, 0.f, 0.f)});
    add(std::move(path), CurveTarget::Alpha, std::move(k));
    return *this;
}

}  // namespace eng
