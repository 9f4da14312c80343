// Stand-in until the coins are built: a marker where a room's coins drop.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class CoinSpawnPoint : public eng::Component {};

}  // namespace ruckmill
