// A spark emitter that removes itself once its own particle system is done, giving its place in the spark
// pool back.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class ParticleSystemAutoDestruct : public eng::Component {
public:
    void update() override;

private:
    bool done_ = false;
};

}  // namespace ruckmill
