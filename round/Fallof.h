// The falloff curves of damage and pushes: a straight line from the type's percentage to full strength.
#pragma once

#include "round/FallofType.h"

namespace ruckmill {

class Fallof {
public:
    static float getFallofMultiplier(FallofType type);
    // From type / 100 at d = 0 to 1 at d = 1; d outside 0..1 is clamped, and a d that is not a number
    // counts as the edge so a broken distance never grows a hit.
    static float getFallof(FallofType type, float d);
    static float getFallOffToValue(FallofType type, float d, float value);
    // A squared distance over a squared reach, safe when the reach is zero: inside counts 0, outside 1.
    static float ratio(float sqrDistance, float maxSqr);
};

}  // namespace ruckmill
