// A lesson task no lesson uses yet: done at the first coin picked up.
#pragma once

#include "menus/ITutorial.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class TutorialCoins : public eng::Component, public ITutorial {
public:
    eng::Event<> taskCompletedEvent;

    void awake() override;
    void onDestroy() override;

protected:
    eng::Event<>& taskCompleted() override { return taskCompletedEvent; }

private:
    void onCoinPickedUp(int value);
};

}  // namespace ruckmill
