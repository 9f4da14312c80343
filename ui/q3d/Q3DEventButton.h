// A 3D button whose tap posts ButtonRelease and then its event.
#pragma once

#include "core/bus/PEventObject.h"
#include "ui/q3d/Q3DButton.h"

namespace ruckmill {

class Q3DEventButton : public Q3DButton {
public:
    void setEvent(PEventPtr event) { pEventObject = std::move(event); }
    void onButtonRelease() override;
    const eng::MessageTable* messageTable() const override;

    PEventPtr pEventObject;

private:
    void onEventMessage(std::shared_ptr<EventMessage> m) {
        if (m) setEvent(m->event);
    }
};

}  // namespace ruckmill
