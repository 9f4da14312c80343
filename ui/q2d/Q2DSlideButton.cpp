/*
 * Builds a touch area without a sprite, taking its position and scale from the scene transform as
 * soon as awake runs. Moves shift the parent, and the base class handles the press feedback.
 */
#include "ui/q2d/Q2DSlideButton.h"

#include "platform/scene/GameObject.h"
#include "ui/touch/TouchManager2D.h"

namespace ruckmill {

void Q2DSlideButton::awake() {
    Q2DButton::awake();
    setEntity();
}

void Q2DSlideButton::setEntity() {
    if (!enginesLive()) return;
    removeEntityAndSprite();
    int id = m_entityEngine->addEntity();
    if (id < 0) return;
    m_entityEngine->initEntityLogic(id, this);
    m_entityEngine->setEntityVisualScale(id, 0.f);
    m_entityEngine->setEntityPhysicalScale(id, lastSetScale.x);
    // At the initial scale of 1 the radius is 0.5, a circle one unit wide; setScale below then
    // applies the transform's own scale.
    m_entityEngine->setEntityTouchCircle(id, lastSetScale.x / 2.f, true);
    position = transform().position();
    m_entityEngine->setEntityPosition(id, position);
    setScale(transform().localScale());
}

void Q2DSlideButton::handleTouch(TouchEventType type, bool started, int touchId) {
    // The id indexes the touches array, hence the range check. Dragging comes before the base
    // call, so it also works while the button is disabled or cooling down.
    if (type == TouchEventType::move && touchId >= 0 && touchId < TouchManager2D::touchAmount)
        if (eng::Transform* parent = transform().parent()) {
            // Screen pixels of this frame's drag, used as world units.
            eng::Vector3 p = parent->position();
            p.x += TouchManager2D::touches[touchId].deltaPosition.x;
            parent->setPosition(p);
        }
    Q2DButton::handleTouch(type, started, touchId);
}

}  // namespace ruckmill
