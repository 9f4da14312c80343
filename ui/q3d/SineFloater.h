// Bobs its object: each frame its local position moves by sin(game time x speed) x power.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class SineFloater : public eng::Component {
public:
    void update() override;
    float speed = 1.f;
    eng::Vector3 power{0, 0.01f, 0};
};

}  // namespace ruckmill
