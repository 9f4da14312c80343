// The front half of a ball: only what lies on the shape's local side below dividerX, pushed away from the
// force point and along its forward.
#pragma once

#include "round/DamagePoint.h"

namespace ruckmill {

class HalfSphereDamagePoint : public DamagePoint {
public:
    FallofType forceFallof = FallofType::Constant;
    float dividerX = 0.f;

    void awake() override;
    void ApplyForces(int maxDamage, FallofType fallof) override;
};

}  // namespace ruckmill
