// The workspace task of the first lesson: done once a monitor and a file cabinet have both been wrecked,
// in either order.
#pragma once

#include "menus/ITutorial.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class BaseProp;

class TutorialSmashDesk : public eng::Component, public ITutorial {
public:
    eng::Event<> taskCompletedEvent;
    bool monitorDestroyed = false;
    bool cabinetDestroyed = false;

    void awake() override;
    void onDestroy() override;

protected:
    eng::Event<>& taskCompleted() override { return taskCompletedEvent; }

private:
    void onPropDestroyed(BaseProp* prop);
};

}  // namespace ruckmill
