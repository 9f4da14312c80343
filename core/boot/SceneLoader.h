// The boot scene's loader: two frames and one second, then the next scene by index.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class SceneLoader : public eng::Component {
public:
    void awake() override;
    void start() override;

private:
    eng::Routine loadNext();
};

}  // namespace ruckmill
