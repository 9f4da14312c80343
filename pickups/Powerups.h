// Stand-ins until the power-ups are built: the three components the round module adds at load, and the
// static start and end news the character, weapons, damage shapes and score keeper listen to.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

// Stand-in: will freeze the round clock.
class PowerupFreeze : public eng::Component {
public:
    static inline eng::Event<> FreezeTimeStarted;
    static inline eng::Event<> FreezeTimeEnded;
    // Stand-in: will make the freeze's screen overlay when the effect library is set up.
    static void InitPlane() {}
};

// Stand-in: will grow the character.
class PowerupSize : public eng::Component {
public:
    static inline eng::Event<> BonusSizeStarted;
    static inline eng::Event<> BonusSizeEnded;
};

// Stand-in: will speed the character up.
class PowerupSpeed : public eng::Component {
public:
    static inline eng::Event<> BonusSpeedStarted;
    static inline eng::Event<> BonusSpeedEnded;
};

// Stand-in: will double the points for a while.
struct CollectableDoublePoints {
    static inline eng::Event<> DoublePointsStarted;
    static inline eng::Event<> DoublePointsEnded;
    static inline bool isEnabled = false;
    static bool isActive() { return isEnabled; }
};

}  // namespace ruckmill
