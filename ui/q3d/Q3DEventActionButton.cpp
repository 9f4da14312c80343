#include "ui/q3d/Q3DEventActionButton.h"

#include "core/Hubward.h"
#include "ui/q2d/Q2DEventButton.h"

namespace ruckmill {

void Q3DEventActionButton::onButtonRelease() {
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ButtonRelease));
    if (OnButtonPress) {
        std::function<void()> callback = OnButtonPress;  // the callback may replace itself
        callback();
    }
    postIfSet(pEventObject);
}

void Q3DEventActionButton::destroy() {
    OnButtonPress = nullptr;
    Q3DButton::destroy();
}

}  // namespace ruckmill
