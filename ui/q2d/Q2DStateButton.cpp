/*
 * Turns a release into a scale-back, a ButtonRelease event and then the state change, which is
 * skipped without a core.
 */
#include "ui/q2d/Q2DStateButton.h"

#include "core/Hubward.h"

namespace ruckmill {

void Q2DStateButton::onButtonRelease() {
    scaleBack();
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ButtonRelease));
    if (Hubward* core = Hubward::instance()) core->changeStateTo(state);
}

}  // namespace ruckmill
