// Spins its object about its own axes at a fixed speed in degrees per second.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class RotateThis : public eng::Component {
public:
    void update() override;
    eng::Vector3 rotationSpeed;
};

}  // namespace ruckmill
