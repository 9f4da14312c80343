/*
 * Turns touch messages into events on the button, and a completed click into the bus event set as
 * m_event. Touches arrive through the message table, pass the blocking flags in handleTouch and
 * raise the matching event. awake subscribes the button's own virtual handlers to those events, so
 * a subclass reacts by overriding them.
 */
#include "ui/q3d/Button3D.h"

#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2DEventButton.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {

void Button3D::awake() {
    isCoolingDown = false;
    if (!getComponent<eng::BoxCollider>()) {
        // Collected into a list first, so destroying colliders does not disturb the walk. An
        // object that already has a box keeps its other colliders.
        std::vector<eng::Collider*> others;
        gameObject().getComponents(others);
        for (eng::Collider* c : others) eng::GameObject::destroy(c);
        Q3D::ensureBoxCollider(gameObject());
    }
    buttonClicked.add(this, &Button3D::onButtonClicked);
    buttonDown.add(this, &Button3D::onButtonPressedDown);
    buttonReleasedOutside.add(this, &Button3D::onButtonReleasedOutside);
    buttonRollIn.add(this, &Button3D::onButtonRollIn);
    buttonRollOut.add(this, &Button3D::onButtonRollOut);
}

const eng::MessageTable* Button3D::messageTable() const {
    // Built once and shared by all instances; it holds member pointers, not objects.
    static const eng::MessageTable table =
        eng::MessageTable().on("handleTouch", &Button3D::onTouchMessage).on("destroy", &Button3D::destroy);
    return &table;
}

void Button3D::onTouchMessage(std::shared_ptr<TouchDataObject> t) {
    if (t) handleTouch(*t);
}

void Button3D::handleTouch(const TouchDataObject& t) {
    if (isCoolingDown || isExiting || isDisabled || disabledByDrag) return;
    switch (t.touchEventType) {
        case TouchEventType::press:
            buttonDown.raise();
            break;
        case TouchEventType::release:
            // A release counts as a click only if the touch also began on this button.
            if (!t.startedInside) break;
            buttonClicked.raise(this);
            // Starts after the click handlers were raised. Releasing outside starts no cooldown.
            activateCooldown();
            break;
        case TouchEventType::releaseOutside:
            if (t.startedInside) buttonReleasedOutside.raise();
            break;
        case TouchEventType::rollIn:
            if (t.startedInside) buttonRollIn.raise();
            break;
        case TouchEventType::rollOut:
            if (t.startedInside) buttonRollOut.raise();
            break;
        default:
            break;
    }
}

void Button3D::onButtonClicked(Button3D* /*button*/) { postIfSet(m_event); }

eng::RoutineHandle Button3D::activateCooldown() { return startRoutine(cooldownRoutine(), "cooldown"); }

eng::Routine Button3D::cooldownRoutine() {
    isCoolingDown = true;
    co_await eng::WaitSeconds(cooldownTime);
    isCoolingDown = false;
}

void Button3D::destroy() {
    if (isExiting) return;
    // Set before the event is raised, so a listener that calls destroy() again returns at once.
    isExiting = true;
    buttonIsDestroying.raise();
    eng::GameObject::destroy(&gameObject());
}

}  // namespace ruckmill
