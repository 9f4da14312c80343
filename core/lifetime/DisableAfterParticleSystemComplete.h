// A pooled effect that switches its object off once its particle system and those below it are done, so the
// pool can show it again.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class DisableAfterParticleSystemComplete : public eng::Component {
public:
    void update() override;

private:
    bool warned_ = false;
};

}  // namespace ruckmill
