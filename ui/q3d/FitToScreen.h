// Scales a backdrop to the main camera's view and puts it far behind the UI, at the view's centre.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class FitToScreen : public eng::Component {
public:
    static constexpr float DEPTH = 450.f;
    void start() override;
    float divider = 1.17f;
};

}  // namespace ruckmill
