// The screen of the quit-confirmation state: back to the menu, or quit the application. No content enters
// that state today; the menu's back key asks through the native alert instead.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/math/Vector.h"
#include "ui/q2d/Q2DDelegateButton.h"
#include "ui/q2d/Q2DStateButton.h"

namespace ruckmill {

class QuitConfirmModule : public AbstractModule {
public:
    static constexpr float BUTTON_DELAY = 0.25f;
    static constexpr eng::Vector3 RESUME_POSITION{-125.f, 0.f, 0.f};
    static constexpr eng::Vector3 QUIT_POSITION{125.f, 0.f, 0.f};

    eng::Handle<Q2DStateButton> resumeButton;
    eng::Handle<Q2DDelegateButton> quitButton;

    void handleEvent(const PEventPtr& thisEvent) override;

private:
    eng::Routine showResume();
    eng::Routine showQuit();
};

}  // namespace ruckmill
