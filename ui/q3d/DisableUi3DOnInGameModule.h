// Keeps the 3D UI camera off during a round: off on the round's start, on again when it is left.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/render/Camera.h"

namespace ruckmill {

class DisableUi3DOnInGameModule : public AbstractModule {
public:
    void awake() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    eng::Handle<eng::Camera> camera3d;
};

}  // namespace ruckmill
