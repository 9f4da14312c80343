/*
 * Turns a completed tap into a bus event, a callback and a second bus event, in that order. The
 * stored event is read after the callback has run, so the callback can still change it with
 * setEvent.
 */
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
    // Releases whatever the callback captured as soon as the exit begins; a call already in
    // progress runs on its own copy.
    OnButtonPress = nullptr;
    Q3DButton::destroy();
}

const eng::MessageTable* Q3DEventActionButton::messageTable() const {
    static const eng::MessageTable table =
        eng::MessageTable(Q3DButton::messageTable()).on("setEvent", &Q3DEventActionButton::onEventMessage);
    return &table;
}

}  // namespace ruckmill
