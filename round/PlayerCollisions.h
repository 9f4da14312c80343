// A marker the character template carries for its contacts; it has no behaviour of its own.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class PlayerCollisions : public eng::Component {};

}  // namespace ruckmill
