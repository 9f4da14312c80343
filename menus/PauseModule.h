// A round's pause button and, while the round is paused, the pause screen: resume, restart, quit to the menu
// and the sound switch. The back key pauses and resumes, leaving the application pauses, and the saved mute
// setting drives the global volume.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/math/Vector.h"
#include "ui/q2d/Q2DEventButton.h"
#include "ui/q2d/Q2DStateButton.h"
#include "ui/q2d/Q2DToggleButton.h"

namespace ruckmill {

class PauseModule : public AbstractModule {
public:
    static constexpr float PAUSE_BUTTON_INSET = 50.f;
    static constexpr float PAUSE_BUTTON_TOUCH_WIDTH = 5.f;
    static constexpr float SCREEN_BUTTON_DELAY = 0.25f;
    static constexpr eng::Vector3 RESUME_POSITION{-125.f, 0.f, 0.f};
    static constexpr eng::Vector3 RESUME_POSITION_NARROW{-63.f, 0.f, 0.f};
    static constexpr eng::Vector3 RESTART_POSITION{0.f, 0.f, 0.f};
    static constexpr eng::Vector3 QUIT_POSITION{125.f, 0.f, 0.f};
    static constexpr eng::Vector3 QUIT_POSITION_NARROW{63.f, 0.f, 0.f};
    static constexpr eng::Vector3 AUDIO_POSITION{0.f, -200.f, 0.f};

    eng::Handle<Q2DToggleButton> pauseButton;
    eng::Handle<Q2DEventButton> resumeButton;
    eng::Handle<Q2DStateButton> restartButton;
    eng::Handle<Q2DStateButton> quitButton;
    eng::Handle<Q2DToggleButton> audioButton;
    bool buzzActivated = false;
    bool gcMatchActivated = false;

    void start() override;
    void update() override;
    void handleEvent(const PEventPtr& thisEvent) override;

private:
    // Either flag leaves no room for the restart button: resume and quit close up.
    bool narrowLayout() const { return buzzActivated || gcMatchActivated; }
    void showPauseButton();
    void unhookPauseButton();
    void destroyPauseButton();
    void clearScreen();
    eng::Routine showResume();
    eng::Routine showRestart();
    eng::Routine showQuit();
    eng::Routine showAudio();
};

}  // namespace ruckmill
