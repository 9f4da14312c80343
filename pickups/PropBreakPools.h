// The two pools the round module adds at load, and the stand-ins of the vending machine's and car's switches.
#pragma once

#include "pickups/DamageParticlePool.h"
#include "pickups/PropBreakPool.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class VendingMachineCoinSpawnr {
public:
    static inline float minDelay = 0.05f;
};
// Stand-in until the car is built: its notice that a part broke (parts broken, parts in all).
class CarHealth {
public:
    static inline eng::Event<int, int> carPartBroken;
};

}  // namespace ruckmill
