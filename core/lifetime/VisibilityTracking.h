// Remembers whether a camera sees its object and tells listeners when that changes.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class VisibilityTracking : public eng::Component {
public:
    bool isVisible = false;
    // Raised with the new value, only when it differs from the old one.
    eng::Event<bool> isVisibleChangedEvent;

    void onBecameVisible() override { setVisible(true); }
    void onBecameInvisible() override { setVisible(false); }

private:
    void setVisible(bool visible);
};

}  // namespace ruckmill
