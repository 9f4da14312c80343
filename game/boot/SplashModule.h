// The first module: shows the logo and runs the loading chain on the bus, then leaves for the first round
// (the very first run) or the menu.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class SpriteEngine;

class SplashModule : public AbstractModule {
public:
    static inline eng::Event<> HubwardLoadToSplashComplete;

    SpriteEngine* spriteEngine = nullptr;
    int animateFrameId = -1;

    void start() override;
    void handleEvent(const PEventPtr& thisEvent) override;

private:
    eng::Routine showLogo();
    eng::Routine endSplash();
    void setMainCameraClearsColour(bool colour);
};

}  // namespace ruckmill
