// Shrinks its object the farther it is from the world origin, down to a tenth at the screen's side edge.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class ScaleByDiffFromX : public eng::Component {
public:
    void start() override;
    void update() override;
    eng::Vector3 minScale, maxScale;
    float maxMagnitude = 0.f;
};

}  // namespace ruckmill
