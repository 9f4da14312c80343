// The shotgun's spray: a burst from its particle system at the hit moment of every attack of its weapon.
#pragma once

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class Weapon;

class ShotgunEffect : public eng::Component {
public:
    // All set on the template.
    eng::Handle<eng::ParticleSystem> particles;
    eng::Handle<Weapon> weapon;
    int emissionCount = 0;

    void awake() override;
    void onDestroy() override;
    void onAttack();
};

}  // namespace ruckmill
