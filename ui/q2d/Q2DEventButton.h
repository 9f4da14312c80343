// A button whose tap posts ButtonRelease and then its own event on the bus.
#pragma once

#include "core/bus/PEventObject.h"
#include "ui/q2d/Q2DButton.h"

namespace ruckmill {

class Q2DEventButton : public Q2DButton {
public:
    void setEvent(PEventPtr event) { pEventObject = std::move(event); }
    void onButtonRelease() override;

    PEventPtr pEventObject;
};

// Posts the event unless it is missing or None.
void postIfSet(const PEventPtr& event);

}  // namespace ruckmill
