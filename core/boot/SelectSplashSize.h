// Picks the boot splash image by screen size: the "-low" variant when the longer side is under 1024 pixels.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace ruckmill {

class SelectSplashSize : public eng::Component {
public:
    std::string tex = "vemora-splash";

    void awake() override;
};

}  // namespace ruckmill
