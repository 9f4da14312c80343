/*
 * Finishes a tap in a fixed order: scale back, optional ButtonRelease event, then the callback if
 * set.
 */
#include "ui/q2d/Q2DDelegateButton.h"

#include "core/Hubward.h"

namespace ruckmill {

void Q2DDelegateButton::onButtonRelease() {
    scaleBack();
    if (dispatchButtonReleaseEventOnHubward)
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ButtonRelease));
    if (action) action();
}

}  // namespace ruckmill
