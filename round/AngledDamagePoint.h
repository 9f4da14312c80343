// A cone in front of the shape: what lies within maxAngle of its forward and before dividerZ.
#pragma once

#include "round/DamagePoint.h"

namespace ruckmill {

class AngledDamagePoint : public DamagePoint {
public:
    FallofType forceFallof = FallofType::Constant;
    float maxAngle = 45.f;
    float dividerZ = 45.f;

    void ApplyForces(int maxDamage, FallofType fallof) override;
};

}  // namespace ruckmill
