#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float PI = 3.14159265358979f;

float outBounce(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float Easing::apply(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // The exponential curves only approach their ends; pin the ends so a finished tween lands exactly.
    if (t == 0.f) return 0.f;
    if (t == 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseInQuad:
            return t * t;
        case Ease::EaseOutQuad:
            return t * (2.f - t);
        case Ease::EaseInOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::EaseInCubic:
            return t * t * t;
        case Ease::EaseOutCubic: {
            float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::EaseInOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            float u = 1.f - t;
            return 1.f - 4.f * u * u * u;
        }
        case Ease::EaseInSine:
            return 1.f - std::cos(t * PI * 0.5f);
        case Ease::EaseOutSine:
            return std::sin(t * PI * 0.5f);
        case Ease::EaseInOutSine:
            return 0.5f * (1.f - std::cos(t * PI));
        case Ease::EaseInExpo:
            return std::pow(2.f, 10.f * (t - 1.f));
        case Ease::EaseOutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::EaseInOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f) : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        case Ease::EaseOutBack: {
            constexpr float S = 1.70158f;
            float u = t - 1.f;
            return 1.f + u * u * ((S + 1.f) * u + S);
        }
        case Ease::EaseOutBounce:
            return outBounce(t);
        case Ease::EaseOutElastic: {
            // A decaying sine of period 0.3, shifted a quarter period so it leaves 0 at rest and first
            // crosses 1 at 0.075; the 2^-10t envelope leaves about a thousandth at the end, pinned above.
            constexpr float PERIOD = 0.3f;
            return std::pow(2.f, -10.f * t) * std::sin((t - PERIOD * 0.25f) * 2.f * PI / PERIOD) + 1.f;
        }
    }
    return t;
}

}  // namespace eng
