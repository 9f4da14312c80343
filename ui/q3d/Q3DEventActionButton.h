// A 3D button whose tap posts ButtonRelease, calls its callback and then posts its event (the mode cards).
#pragma once

#include <functional>

#include "core/bus/PEventObject.h"
#include "ui/q3d/Q3DButton.h"

namespace ruckmill {

class Q3DEventActionButton : public Q3DButton {
public:
    void setEvent(PEventPtr event) { pEventObject = std::move(event); }
    void SetOnButtonPress(std::function<void()> callback) { OnButtonPress = std::move(callback); }
    void SetCoolDown(float seconds) { cooldownTime = seconds; }
    void onButtonRelease() override;
    const eng::MessageTable* messageTable() const override;
    void destroy() override;

    PEventPtr pEventObject;

private:
    void onEventMessage(std::shared_ptr<EventMessage> m) {
        if (m) setEvent(m->event);
    }
    std::function<void()> OnButtonPress;
};

}  // namespace ruckmill
