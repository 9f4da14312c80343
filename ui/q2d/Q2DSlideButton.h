// A button content places on a scene object: dragging it slides the object's parent sideways.
#pragma once

#include "core/bus/PEventObject.h"
#include "ui/q2d/Q2DButton.h"

namespace ruckmill {

class Q2DSlideButton : public Q2DButton {
public:
    void awake() override;
    using Q2DButton::setEntity;
    virtual void setEntity();
    void handleTouch(TouchEventType type, bool started, int touchId) override;
    void onButtonRelease() override {}

    PEventPtr pEventObject;
};

}  // namespace ruckmill
