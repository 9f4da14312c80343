// Shows the 3D UI flat while the gear shop is open: orthographic on entering it, perspective on leaving.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/math/Vector.h"
#include "platform/render/Camera.h"

namespace ruckmill {

class SwitchQ3DCameraToOrthoOnShopModule : public AbstractModule {
public:
    void awake() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    // The shop's rows sit between 0.4 and 1.4 up at depth 5.
    static constexpr eng::Vector3 SHOP_VIEW_CENTRE{0.f, 0.85f, 0.f};
    static constexpr float SHOP_VIEW_HALF_HEIGHT = 0.75f;

    eng::Handle<eng::Camera> camera3d;

private:
    eng::Vector3 restPosition{};
    float restSize = 0.f;
};

}  // namespace ruckmill
