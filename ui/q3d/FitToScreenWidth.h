// Scales a backdrop to a camera's view width, keeping its aspect, and centres it far behind the UI.
#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class FitToScreenWidth : public eng::Component {
public:
    static constexpr float DEPTH = 450.f;
    void start() override;
    eng::Handle<eng::Camera> c;  // the main camera when unset
    float divider = 1.17f;
    float aspect = 1.3333334f;
};

}  // namespace ruckmill
