// A ball that shoves along the shape's forward, hardest near its centre, and then blows outward a little.
#pragma once

#include "round/DamagePoint.h"

namespace ruckmill {

class DirectionalSphereDamagePoint : public DamagePoint {
public:
    void ApplyForces(int maxDamage, FallofType fallof) override;
};

}  // namespace ruckmill
