// Stand-ins until the power-ups are built: the three components the round module adds at load.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

// Stand-in: will freeze the round clock.
class PowerupFreeze : public eng::Component {};
// Stand-in: will grow the character.
class PowerupSize : public eng::Component {};
// Stand-in: will speed the character up.
class PowerupSpeed : public eng::Component {};

}  // namespace ruckmill
