/*
 * Sends a completed tap out as the general ButtonRelease followed by the stored event, which a
 * "setEvent" message can swap.
 */
#include "ui/q3d/Q3DEventButton.h"

#include "core/Hubward.h"
#include "ui/q2d/Q2DEventButton.h"

namespace ruckmill {

void Q3DEventButton::onButtonRelease() {
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ButtonRelease));
    postIfSet(pEventObject);
}

const eng::MessageTable* Q3DEventButton::messageTable() const {
    // Starts from the base table, so "handleTouch", "destroy" and "setMaterial" are still
    // answered.
    static const eng::MessageTable table =
        eng::MessageTable(Q3DButton::messageTable()).on("setEvent", &Q3DEventButton::onEventMessage);
    return &table;
}

}  // namespace ruckmill
