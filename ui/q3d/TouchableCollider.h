// Calls a one-time action when the pointer is pressed over its object's collider, then forgets it.
#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace ruckmill {

class TouchableCollider : public eng::Component {
public:
    std::function<void()> onTouchOneTimeCallback;

    void update() override;
};

}  // namespace ruckmill
