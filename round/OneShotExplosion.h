// A reusable effect: every particle system below it starts again from the beginning at a new place, at once
// or after a delay that only runs while the round runs.
#pragma once

#include <vector>

#include "pickups/VisualEffect.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/routine/routine.h"

namespace ruckmill {

class OneShotExplosion : public VisualEffect {
public:
    int emitterCount = 0;  // never set
    int systemCount = 0;
    // The object's own and every descendant's, each once, inactive ones too.
    std::vector<eng::Handle<eng::ParticleSystem>> m_particleSystems;

    void Activate(eng::Vector3 position) override;
    // Not running while the game is paused; dropped when the round ends.
    void Activate(eng::Vector3 position, float delay) override;

    int GetSystemCount() const { return systemCount; }
    int GetEmiterCount() const { return emitterCount; }

    void awake() override;
    void onDestroy() override;
    void OnLevelEnd();

private:
    eng::Routine delayedActivation(eng::Vector3 position, float delay);
};

// The door's transition burst.
class ExploTransitionWakeUp : public OneShotExplosion {
public:
    using OneShotExplosion::Activate;
    float length = 1.f;
    void Activate(eng::Vector3 position) override { OneShotExplosion::Activate(position); }
};

}  // namespace ruckmill
