// A downward sweep: a capsule along the shape's forward, swept down to the floor, for overhead blows.
#pragma once

#include "round/DamagePoint.h"

namespace ruckmill {

class VerticalLineDamagePoint : public DamagePoint {
public:
    FallofType forceFallof = FallofType::Constant;
    float additionalUpVector = 2.f;
    float minimumUpVector = 0.3f;
    float height = 0.f;
    float lenght = 0.f;

    void awake() override;
    void RecalculateSectors() override;
    void ApplyForces(int maxDamage, FallofType fallof) override;
};

}  // namespace ruckmill
