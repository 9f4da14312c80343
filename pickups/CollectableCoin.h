// Stand-in until the room coins are built: the pick-up news, with the coin's value, that the tutorial's
// coin task listens to.
#pragma once

#include "platform/scene/Event.h"

namespace ruckmill {

class CollectableCoin {
public:
    static inline eng::Event<int> coinPickedUp;
};

}  // namespace ruckmill
