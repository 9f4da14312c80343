// A blast: damage in a ball and an explosion push from just above the floor under its centre.
#pragma once

#include "round/DamagePoint.h"

namespace ruckmill {

class ExplosionDamagePoint : public DamagePoint {
public:
    bool affectPhysics = true;

    void ApplyForces(int maxDamage, FallofType fallof) override;
};

}  // namespace ruckmill
