// A named clip built in code: a length, a default wrap mode and keyframed curves for descendants by path.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/math/Vector.h"

namespace eng {

// Default defers to the animation's own default wrap mode.
enum class WrapMode : uint8_t { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// What a curve drives on the object at its path. Rotation keys are stored as quaternions (x, y, z, w).
enum class CurveTarget : uint8_t { LocalPosition = 0, LocalRotation = 1, LocalScale = 2, Color = 3, Alpha = 4 };

struct ClipCurve {
    std::string path;  // empty: the animated object itself; else names separated by '/'
    CurveTarget target = CurveTarget::LocalPosition;
    AnimationCurve curve;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Default);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }

    AnimationClip& positionKeys(std::string path, std::initializer_list<std::pair<float, Vector3>> keys);
    // Euler angles in degrees, Z then X then Y; neighbouring keys blend along the shorter arc.
    AnimationClip& rotationKeys(std::string path, std::initializer_list<std::pair<float, Vector3>> keys);
    AnimationClip& scaleKeys(std::string path, std::initializer_list<std::pair<float, Vector3>> keys);
    AnimationClip& colorKeys(std::string path, std::initializer_list<std::pair<float, Color>> keys);
    AnimationClip& alphaKeys(std::string path, std::initializer_list<std::pair<float, float>> keys);

    const std::vector<ClipCurve>& curves() const { return curves_; }

private:
    void add(std::string path, CurveTarget target, std::vector<Keyframe> keys);

    std::string name_;
    float length_;
    WrapMode wrapMode_;
    std::vector<ClipCurve> curves_;
};

}  // namespace eng
