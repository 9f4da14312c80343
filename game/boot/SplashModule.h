// The first module: shows the logo and runs the loading chain on the bus, then leaves for the first round
// (the very first run) or the menu.
#pragma once

#include <string>

#include "core/bus/AbstractModule.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class SpriteEngine;

class SplashModule : public AbstractModule {
public:
    static inline eng::Event<> HubwardLoadToSplashComplete;
    static constexpr const char* INTRO_MOVIE_SMALL = "qvz_promo_360p_h264_400kbps.mp4";
    static constexpr const char* INTRO_MOVIE_LARGE = "qvz_promo_720p_h264_400kbps.mp4";
    static constexpr int INTRO_MOVIE_LARGE_FROM = 1024;  // pixels on the screen's longer side

    // Dormant (nothing plays an intro movie): the file the first boots would show, by the screen's longer
    // side; empty from the second boot on.
    static std::string introMovieFile(int boots, int screenWidth, int screenHeight);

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
