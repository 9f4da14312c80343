/*
 * Turns falloff types into multipliers and squared distances into ratios.
 */
#include "round/Fallof.h"

#include <cmath>

#include "platform/math/Math.h"

namespace ruckmill {

float Fallof::getFallofMultiplier(FallofType type) { return static_cast<float>(static_cast<int>(type)) / 100.f; }

float Fallof::getFallof(FallofType type, float d) {
    float t = std::isfinite(d) ? eng::math::clamp01(d) : 1.f;
    // Grows with distance, the reverse of DamagePoint::damageAt: Linear20 gives 0.2 at d = 0, 0.6
    // at 0.5 and 1 at the edge.
    return eng::math::lerp(getFallofMultiplier(type), 1.f, t);
}

float Fallof::getFallOffToValue(FallofType type, float d, float value) { return getFallof(type, d) * value; }

float Fallof::ratio(float sqrDistance, float maxSqr) {
    if (!(maxSqr > 0.f) || !std::isfinite(maxSqr)) return sqrDistance > 0.f ? 1.f : 0.f;
    float d = sqrDistance / maxSqr;
    return std::isfinite(d) ? d : 1.f;
}

}  // namespace ruckmill
