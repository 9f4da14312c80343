// Destroys its object `destroyTime` seconds after its first frame.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class DestroyThisTimed : public eng::Component {
public:
    float destroyTime = 5.f;

    void start() override;
};

}  // namespace ruckmill
