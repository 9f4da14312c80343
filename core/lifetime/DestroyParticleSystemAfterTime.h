// A hit-spark emitter that removes itself after a fixed time and gives its place in the spark pool back.
#pragma once

#include "platform/routine/routine.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class DestroyParticleSystemAfterTime : public eng::Component {
public:
    float destroyTime = 1.01f;

    void start() override;

private:
    eng::Routine destroyLater();
};

}  // namespace ruckmill
