// A lesson task no lesson uses yet: done when the first time freeze starts.
#pragma once

#include "menus/ITutorial.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class TutorialPowerup : public eng::Component, public ITutorial {
public:
    eng::Event<> taskCompletedEvent;

    void awake() override;
    void onDestroy() override;

protected:
    eng::Event<>& taskCompleted() override { return taskCompletedEvent; }

private:
    void onFreezeStarted();
};

}  // namespace ruckmill
