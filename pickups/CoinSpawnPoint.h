// A marker where a room's door coin may appear; the room lists its points.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class CoinSpawnPoint : public eng::Component {};

}  // namespace ruckmill
