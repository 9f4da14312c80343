// The two pools the round module adds at load, and the stand-ins of the break effects' switches it sets.
#pragma once

#include "pickups/DamageParticlePool.h"
#include "pickups/PropBreakPool.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class PropBreakEffect {
public:
    static inline int coinDivider = 1;
};
class VendingMachineCoinSpawnr {
public:
    static inline float minDelay = 0.05f;
};
class CustomFileCabinetBreakEffect {
public:
    // Stand-in: will fill the cabinets' bag of coin and piece draws.
    static void createCoinShuffle(int coins, int pieces) {
        coinDraws = coins;
        pieceDraws = pieces;
    }
    static inline int coinDraws = 0;
    static inline int pieceDraws = 0;
};
// Stand-in until the car is built: its notice that a part broke (parts broken, parts in all).
class CarHealth {
public:
    static inline eng::Event<int, int> carPartBroken;
};

}  // namespace ruckmill
