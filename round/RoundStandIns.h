// Stand-ins until frenzy, the damage points and the score keeper are built: the names the round module
// calls, with the least behaviour that keeps a round running.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

// Stand-in: will drive the frenzy meter and weapon.
class Frenzy : public eng::Component {};

// Stand-in: will turn destroyed props into score once a round starts.
class GameScores {
public:
    static void InitScoreListener() { ++listening; }
    static inline int listening = 0;
};

// Stand-in: will be the damage of one weapon hit; the round sets its force floor by tier.
class DamagePoint {
public:
    static inline float minForceValue = 5.f;
};

}  // namespace ruckmill
