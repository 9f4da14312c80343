// Shows where its object faces: a development ray along its forward direction, every frame.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class DrawForward : public eng::Component {
public:
    static constexpr float RAY_LENGTH = 10.f;

    void update() override;
};

}  // namespace ruckmill
