// Shows the 3D UI flat while the gear shop is open: orthographic on entering it, perspective on leaving.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/render/Camera.h"

namespace ruckmill {

class SwitchQ3DCameraToOrthoOnShopModule : public AbstractModule {
public:
    void awake() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    eng::Handle<eng::Camera> camera3d;
};

}  // namespace ruckmill
