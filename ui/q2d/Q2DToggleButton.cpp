/*
 * Posts a general toggle event and then the event of the current side, before flipping to the
 * other look.
 */
#include "ui/q2d/Q2DToggleButton.h"

#include "core/Hubward.h"
#include "ui/q2d/Q2DEventButton.h"

namespace ruckmill {

void Q2DToggleButton::setEvents(PEventPtr whenOn, PEventPtr whenOff) {
    pEventWhenOn = std::move(whenOn);
    pEventWhenOff = std::move(whenOff);
}

void Q2DToggleButton::setEntity(Q2DSpriteFrame on, Q2DSpriteFrame off) {
    frameOn = on;
    frameOff = off;
    setEntity(on);
}

void Q2DToggleButton::setToggle(bool on) {
    // Recorded even without a live sprite, so the logical side stays right when there is nothing
    // to redraw.
    toggle = on;
    if (hasEntity() && spriteEngine->isAlive(buttonSpriteId))
        spriteEngine->setSpriteFrame(buttonSpriteId, on ? frameOn : frameOff);
}

void Q2DToggleButton::onButtonRelease() {
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ButtonToggle));
    // A missing event counts as None.
    if (toggle) postIfSet(pEventWhenOn);
    if (!toggle) postIfSet(pEventWhenOff);
    scaleBack();
    // Flipped last, because the checks above need the side the button had when it was tapped.
    setToggle(!toggle);
}

}  // namespace ruckmill
