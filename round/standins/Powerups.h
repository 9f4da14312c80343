// Stand-in until the power-ups land: the static start and end news the character, weapons, damage shapes
// and score keeper listen to.
#pragma once

#include "platform/scene/Event.h"

namespace ruckmill {

struct PowerupSize {
    static inline eng::Event<> BonusSizeStarted;
    static inline eng::Event<> BonusSizeEnded;
};

struct PowerupSpeed {
    static inline eng::Event<> BonusSpeedStarted;
    static inline eng::Event<> BonusSpeedEnded;
};

struct PowerupFreeze {
    static inline eng::Event<> FreezeTimeStarted;
    static inline eng::Event<> FreezeTimeEnded;
};

struct CollectableDoublePoints {
    static inline eng::Event<> DoublePointsStarted;
    static inline eng::Event<> DoublePointsEnded;
};

}  // namespace ruckmill
