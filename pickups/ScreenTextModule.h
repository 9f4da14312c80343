// Notification lines under the top edge, one at a time, each running its callback once it has shown. Not
// in the core's module list: nothing sends it anything yet.
#pragma once

#include <deque>
#include <memory>

#include "core/bus/AbstractModule.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

class ScreenTextModule : public AbstractModule {
public:
    static constexpr float HIDE_SECONDS = 0.25f;
    static constexpr float CALLBACK_AFTER = 0.5f;
    static constexpr float SHOW_SECONDS = 3.f;
    static constexpr float LINE_HEIGHT = 70.f;

    std::deque<std::shared_ptr<CallbackMessagePEventObject>> messages;
    eng::Handle<Q2DString> shownText;
    bool showing = false;

    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

private:
    void hideShown();
    eng::Routine showMessages();
};

}  // namespace ruckmill
