// Stand-ins until the break-piece and hit-spark pools and the break effects are built: the components and
// switches the round module sets up.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

// Stand-in: will hold the pooled break pieces.
class PropBreakPool : public eng::Component {};
// Stand-in: will hold the pooled hit sparks.
class DamageParticlePool : public eng::Component {};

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
