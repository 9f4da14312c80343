// Puts its object where a target is, once on request or every frame.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class RepositionToTarget : public eng::Component {
public:
    void update() override;
    void repositionNow();
    eng::Handle<eng::GameObject> target;
    bool repositionOnUpdate = false;
};

}  // namespace ruckmill
