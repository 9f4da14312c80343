// Keeps its object when the boot scene is replaced.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class KeepBetweenScenes : public eng::Component {
public:
    void awake() override;
};

}  // namespace ruckmill
