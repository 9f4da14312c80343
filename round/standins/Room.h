// Stand-in until the rooms land: only the news that the player entered room number n.
#pragma once

#include "platform/scene/Event.h"

namespace ruckmill {

struct Room {
    static inline eng::Event<int> roomEnteredEvent;
};

}  // namespace ruckmill
