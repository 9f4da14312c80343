// Switches its targets off when it is created; content uses it for development-only objects.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class DisableOnReleaseBuild : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> targets;

    void awake() override {
        for (auto& t : targets)
            if (eng::GameObject* g = t.get()) g->setActive(false);
    }
};

}  // namespace ruckmill
