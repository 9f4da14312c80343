// A moment of slow motion when a power-up is taken: the game all but stops, then speeds back up to normal.
// Not in the core's module list.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/routine/routine.h"

namespace ruckmill {

class PowerUpEffectModule : public AbstractModule {
public:
    float targetTimeScale = 0.05f;
    float slowDownLength = 0.8f;      // real seconds at the low end
    float slowDownSpeedUpRate = 5.f;  // time scale per real second on the way back

    void handleEvent(const PEventPtr& thisEvent) override;

private:
    eng::Routine slowDown();
    eng::Routine speedUp();
    // One frame of the way back up; true once the time scale is 1 again.
    bool rampStep();
    void remember();
    bool active_ = false;  // the physics step is ours until the time scale is back at 1
    float originalStep_ = 0.f;
    float pausedScale_ = 1.f;
};

}  // namespace ruckmill
