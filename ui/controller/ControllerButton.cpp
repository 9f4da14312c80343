/*
 * Keeps one touch entity over the right half of the screen and turns its presses and lifts into
 * shoot calls on the controller group. The entity lives from enable to disable, while the
 * attention sprite is attached to it only during the pulse. An id of -1 means there is none.
 */
#include "ui/controller/ControllerButton.h"

#include "core/Hubward.h"
#include "platform/app/Screen.h"
#include "ui/controller/ControllerGroup.h"
#include "ui/controller/ControllerJoystick.h"
#include "ui/entity/FEntityEngine.h"
#include "ui/q2d/Q2D.h"
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {

using eng::Vector3;

ControllerButton::ControllerButton(ControllerGroup* group) : controller(group) {
    m_entityEngine = Q2D::entityEngine();
    spriteEngine = Q2D::spriteEngine();
    disable();
    createEntity();
}

ControllerButton::~ControllerButton() { disable(); }

// The engine pointers were stored at construction and may be stale once the toolkit is reset or
// set up anew. Comparing them with the current ones first keeps every method, the destructor
// included, from using an engine that is gone.
bool ControllerButton::enginesLive() const {
    return m_entityEngine && m_entityEngine == Q2D::entityEngine() && spriteEngine == Q2D::spriteEngine();
}

// UI x is 0 at the middle of the screen, so the right half's centre lies a quarter of the width
// along: 2000 pixels at a factor of 0.5 are 1000 units, giving x = 250.
Vector3 ControllerButton::areaCentre() {
    return {static_cast<float>(eng::Screen::width()) * Hubward::screenInverseScaleFactor * 0.25f, 0.f, 0.f};
}

void ControllerButton::enable() {
    if (m_entityId < 0) createEntity();
}

void ControllerButton::disable() {
    if (enginesLive() && m_entityId >= 0) m_entityEngine->removeEntity(m_entityId);  // takes the sprite with it
    m_entityId = -1;
    m_joystickButtonId = -1;
}

void ControllerButton::createEntity() {
    if (!enginesLive()) return;
    int id = m_entityEngine->addEntity();
    if (id < 0) return;
    m_entityEngine->initEntityLogic(id, this);
    // The scale is read only here, so a later setScale takes effect when the entity is next
    // created.
    m_entityEngine->setEntityVisualScale(id, m_scale);
    m_entityEngine->setEntityPosition(id, areaCentre());
    float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    m_entityEngine->setEntityTouchRect(id, {w / 2.f, h}, false);
}

void ControllerButton::addVisual() {
    if (!enginesLive() || m_entityId < 0 || spriteEngine->isAlive(m_joystickButtonId)) return;
    // Sprites are placed relative to their entity: a draw position of x = 300 with the entity at
    // 250 gives a local x of 50.
    Vector3 local = drawPosition - m_entityEngine->entity(m_entityId).position;
    m_joystickButtonId = m_entityEngine->createEntitySprite(m_entityId, spriteEngine, local,
                                                            Q2DSpriteFrames::getFrame(Q2DSpriteFrames::AttackButton));
    if (m_joystickButtonId < 0) return;
    spriteEngine->setSpriteOrder(m_joystickButtonId, ATTENTION_SPRITE_ORDER, false);
    spriteEngine->setSpriteAlpha(m_joystickButtonId, m_alpha);
    spriteEngine->setSpriteScale(m_joystickButtonId, 1.f);
    spriteEngine->setSpriteRotation(m_joystickButtonId, {0, 0, m_angle});
}

void ControllerButton::removeVisual() {
    if (enginesLive() && m_joystickButtonId >= 0) {
        spriteEngine->removeTweens(m_joystickButtonId);
        spriteEngine->removeSprite(m_joystickButtonId);
    }
    m_joystickButtonId = -1;
}

void ControllerButton::startAttention() {
    // Does nothing if the sprite is already alive, so a repeated call pulses the same sprite.
    addVisual();
    if (enginesLive() && spriteEngine->isAlive(m_joystickButtonId))
        queueAttentionPulse(*spriteEngine, m_joystickButtonId);
}

void ControllerButton::handleTouch(TouchEventType type, bool started, int /*touchId*/) {
    if (isLocked || !controller) return;
    switch (type) {
        case TouchEventType::press:
            controller->shootPressed();
            break;
        case TouchEventType::release:
        case TouchEventType::releaseOutside:
            // A lift outside the area ends the attack like one inside it, but only for a touch
            // flagged as started.
            if (started) controller->shootReleased();
            break;
        default:
            break;
    }
}

}  // namespace ruckmill
