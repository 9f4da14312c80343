// A module: a component on the core object that receives every bus event in the core's fixed order,
// and can post an event for later that stopping its routines cancels.
#pragma once

#include "core/bus/PEventObject.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class AbstractModule : public eng::Component {
public:
    // Modules that override it call this one too: it cancels pending delayed events and leaves the list.
    void onDestroy() override;

    // Delivered after `delay` seconds of game time, by a routine of this module.
    void dispatchDelayedEvent(float delay, PEventPtr eventObject);

    virtual void handleEvent(const PEventPtr& thisEvent);

private:
    eng::Routine delayedDispatch(float delay, PEventPtr eventObject);
};

}  // namespace ruckmill
