/*
 * Turns a state's running time into a position inside its clip; the stored time stays unwrapped
 * and is folded anew on each call.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip, WrapMode wrapMode)
    : name_(std::move(name)), clip_(std::move(clip)), wrapMode_(wrapMode) {}

void AnimationState::setWeight(float weight) {
    weight_ = std::max(0.f, weight);
    // A weight set directly ends a fade in progress.
    fadeRate_ = 0.f;
}

float AnimationState::sampleTime(WrapMode effective) const {
    float len = length();
    if (len <= 0.f) return 0.f;
    switch (effective) {
        case WrapMode::Loop: {
            float t = std::fmod(time_, len);
            return t < 0.f ? t + len : t;
        }
        case WrapMode::PingPong: {
            // A trip there and back lasts twice the length: with length 2, time 5 samples at 1 and
            // time 3 is folded back to 1.
            float t = std::fmod(time_, 2.f * len);
            if (t < 0.f) t += 2.f * len;
            return t > len ? 2.f * len - t : t;
        }
        default:
            return std::clamp(time_, 0.f, len);
    }
}

}  // namespace eng
