// A sideways sweep: a capsule along the shape's forward, swept to its left, for wide swings.
#pragma once

#include "round/DamagePoint.h"

namespace ruckmill {

class HorizontalLineDamagePoint : public DamagePoint {
public:
    FallofType forceFallof = FallofType::Constant;
    float width = 5.f;
    float lenght = 0.f;
    eng::Vector3 forcePositionAdditions;

    void awake() override;
    void RecalculateSectors() override;
    void ApplyForces(int maxDamage, FallofType fallof) override;
};

}  // namespace ruckmill
