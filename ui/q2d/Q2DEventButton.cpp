/*
 * Turns a tap into bus events; the scale-back tween is started first, and a missing event is
 * simply skipped.
 */
#include "ui/q2d/Q2DEventButton.h"

#include "core/Hubward.h"

namespace ruckmill {

void postIfSet(const PEventPtr& event) {
    if (event && event->m_event != PEvent::None) Hubward::dispatchEvent(event);
}

void Q2DEventButton::onButtonRelease() {
    scaleBack();
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ButtonRelease));
    postIfSet(pEventObject);
}

}  // namespace ruckmill
