// Tells the game when the application is left and entered again: one suspend per leave and one resume per
// return, however many of the platform's focus, pause and quit signals arrive.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class AppSuspension : public eng::Component {
public:
    static inline eng::Event<> suspendingAppEvent;
    // Raised right after every suspend listener has run: what they wrote (a pause's score) is saved here.
    static inline eng::Event<> suspendedAppEvent;
    static inline eng::Event<> resumingAppEvent;

    bool appIsActive = true;

    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    void leave();
    void enter();
};

}  // namespace ruckmill
