// The older 3D button: it raises events on itself (down, clicked, released outside, rolled in and out)
// instead of playing clips; content may place it on objects.
#pragma once

#include <memory>

#include "core/bus/PEventObject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "ui/touch/TouchTypes.h"

namespace ruckmill {

class Button3D : public eng::Component {
public:
    void awake() override;
    const eng::MessageTable* messageTable() const override;

    virtual void destroy();
    virtual eng::RoutineHandle activateCooldown();
    virtual void handleTouch(const TouchDataObject& t);
    virtual void onButtonClicked(Button3D* button);
    virtual void onButtonReleasedOutside() {}
    virtual void onButtonRollOut() {}
    virtual void onButtonRollIn() {}
    virtual void onButtonPressedDown() {}

    void setpressedEvent(PEventPtr e) { m_event = std::move(e); }
    void Disable() { isDisabled = true; }
    void Enable() { isDisabled = false; }

    eng::Event<Button3D*> buttonClicked;
    eng::Event<> buttonDown, buttonReleasedOutside, buttonRollIn, buttonRollOut, buttonIsDestroying;
    PEventPtr m_event;
    bool isCoolingDown = false;
    bool isExiting = false;
    bool isDisabled = false;
    bool disabledByDrag = false;
    float cooldownTime = 0.f;

private:
    void onTouchMessage(std::shared_ptr<TouchDataObject> t);
    eng::Routine cooldownRoutine();
};

}  // namespace ruckmill
