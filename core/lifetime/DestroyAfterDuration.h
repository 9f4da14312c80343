// Destroys its object once the particle system beside it has run one cycle (its duration and 0.1 s).
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class DestroyAfterDuration : public eng::Component {
public:
    static constexpr float EXTRA_SECONDS = 0.1f;

    void awake() override;
};

}  // namespace ruckmill
