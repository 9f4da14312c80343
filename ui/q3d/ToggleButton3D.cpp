/*
 * Flips on a click, tells its listeners and then posts to the bus, whereas setToggle stops after
 * the listeners.
 */
#include "ui/q3d/ToggleButton3D.h"

#include "core/Hubward.h"
#include "ui/q2d/Q2DEventButton.h"

namespace ruckmill {

void ToggleButton3D::onButtonClicked(Button3D* /*button*/) {
    toggle = !toggle;
    buttonToggled.raise(toggle);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ButtonToggle));
    // Chosen after the flip: a click on true gives false and posts pEventWhenOn.
    postIfSet(toggle ? pEventWhenOff : pEventWhenOn);
}

void ToggleButton3D::setToggle(bool b) {
    toggle = b;
    buttonToggled.raise(b);
}

void ToggleButton3D::setEvents(PEventPtr whenOn, PEventPtr whenOff) {
    pEventWhenOn = std::move(whenOn);
    pEventWhenOff = std::move(whenOff);
}

}  // namespace ruckmill
