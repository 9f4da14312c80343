// A ball of damage around the shape: everything it covers is hit and lifted away from its centre.
#pragma once

#include "round/DamagePoint.h"

namespace ruckmill {

class SphericalDamagePoint : public DamagePoint {
public:
    FallofType forceFallof = FallofType::Constant;

    void ApplyForces(int maxDamage, FallofType fallof) override;
};

}  // namespace ruckmill
