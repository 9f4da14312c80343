// Content markers: a top or bottom flag on an object, and a list of 3D UI points read in 2D UI space.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace ruckmill {

enum class MarkerPosition : int32_t { top = 0, bottom = 1 };

class MarkerObject : public eng::Component {
public:
    MarkerPosition myPosition = MarkerPosition::top;
    MarkerPosition getPosition() const { return myPosition; }
};

}  // namespace ruckmill
