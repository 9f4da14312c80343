// Switches its targets off on platforms other than the allowed ones; content places it.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class EnabledOnPlatform : public eng::Component {
public:
    // The name this build answers to in `allowedPlatforms`.
    static constexpr const char* RUNNING_PLATFORM = "Linux";

    std::vector<std::string> allowedPlatforms;
    std::vector<eng::Handle<eng::GameObject>> targets;

    void awake() override;
};

}  // namespace ruckmill
