// Stand-in until the power-ups are built: the switch that allows them, and the room's spawner as a spot
// (the character falls back to it when a room has no spawn point).
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class PowerupSpawner : public eng::Component {
public:
    static inline bool powerupsEnabled = false;
};

}  // namespace ruckmill
