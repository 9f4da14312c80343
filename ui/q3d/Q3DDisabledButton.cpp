/*
 * Replaces the base touch handling whole, so touches play no clips and start no cooldown.
 */
#include "ui/q3d/Q3DDisabledButton.h"

#include "core/Hubward.h"

namespace ruckmill {

void Q3DDisabledButton::handleTouch(const TouchDataObject& t) {
    if (t.touchEventType == TouchEventType::press)
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ButtonLocked));
}

}  // namespace ruckmill
