// Easing curves for tweens: each maps progress 0..1 to an eased fraction that starts at 0 and ends at exactly 1
// (the back and elastic curves pass beyond 1 on the way).
#pragma once

#include <cstdint>

namespace eng {

enum class Ease : uint8_t {
    Linear = 0,
    EaseInQuad = 1,
    EaseOutQuad = 2,
    EaseInOutQuad = 3,
    EaseInCubic = 4,
    EaseOutCubic = 5,
    EaseInOutCubic = 6,
    EaseInSine = 7,
    EaseOutSine = 8,
    EaseInOutSine = 9,
    EaseInExpo = 10,
    EaseOutExpo = 11,
    EaseInOutExpo = 12,
    EaseOutBack = 13,
    EaseOutBounce = 14,
    EaseOutElastic = 15,
};

class Easing {
public:
    // Progress outside 0..1 is clamped first.
    static float apply(Ease ease, float t);
};

}  // namespace eng
