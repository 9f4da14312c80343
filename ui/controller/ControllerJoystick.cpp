/*
 * Shows a knob that follows a finger and turns its offset into a direction for the group. The
 * entity engine calls handleTouch, which moves or centres the knob; moving it reports a unit
 * direction or, inside the dead zone, a release. Scale, alpha and angle are applied when the
 * entity is created, so changing them takes a disable and an enable.
 */
#include "ui/controller/ControllerJoystick.h"

#include <algorithm>
#include <cmath>

#include "core/Hubward.h"
#include "ui/controller/ControllerGroup.h"
#include "ui/entity/FEntityEngine.h"
#include "ui/q2d/Q2D.h"
#include "ui/q2d/Q2DSpriteFrames.h"
#include "ui/touch/TouchManager2D.h"

namespace ruckmill {

using eng::Vector2;
using eng::Vector3;

// Even steps grow from 1 to 2 and odd ones shrink back, each 0.9 s long. Step 0 starts at once,
// step 5 at 4.5 s, and the pulse ends at 5.4 s with scale 1.
void queueAttentionPulse(SpriteEngine& engine, int spriteId) {
    // The later link decides while tweens overlap, so the last throb goes in first and the first last:
    // each one leads while it runs and leaves when it ends.
    for (int i = 5; i >= 0; --i) {
        bool growing = i % 2 == 0;
        float from = growing ? 1.f : 2.f, to = growing ? 2.f : 1.f;
        engine.addTweenToSprite(spriteId, TweenProperty::scale, TweenStyle::out_bounce, {from, from, from},
                                {to, to, to}, 0.9f, 0.9f * static_cast<float>(i));
    }
}

ControllerJoystick::ControllerJoystick(ControllerGroup* group) : controller(group) {
    m_entityEngine = Q2D::entityEngine();
    spriteEngine = Q2D::spriteEngine();
    disable();
    createEntity();
}

ControllerJoystick::~ControllerJoystick() { disable(); }

// The engines are remembered from construction, so they are compared with the current ones before
// use. If they have been replaced, this joystick does nothing on screen and must be built anew.
bool ControllerJoystick::enginesLive() const {
    return m_entityEngine && m_entityEngine == Q2D::entityEngine() && spriteEngine == Q2D::spriteEngine();
}

void ControllerJoystick::setPosition(Vector3 p) {
    m_position = p;
    eng::Camera* camera = Hubward::uiCamera();
    Vector3 s = camera ? camera->worldToScreenPoint(p) : p;
    m_screenPosition = {s.x, s.y};
}

void ControllerJoystick::enable() {
    if (m_entityId < 0) createEntity();
}

// Can be called repeatedly. Ids are reused by the engine, so they are forgotten here even when the
// engines are gone. A lock is kept.
void ControllerJoystick::disable() {
    if (enginesLive() && m_entityId >= 0) m_entityEngine->removeEntity(m_entityId);  // takes the knob with it
    m_entityId = -1;
    m_joystickButtonId = -1;
    isAttentionOn = false;
}

void ControllerJoystick::createEntity() {
    if (!enginesLive()) return;
    Q2DSpriteFrame frame = Q2DSpriteFrames::getFrame(Q2DSpriteFrames::MoveJoystick);
    int id = m_entityEngine->addEntity();
    if (id < 0) return;
    m_entityEngine->initEntityLogic(id, this);
    // Set while the entity has no visuals yet, so it reaches no sprite: the knob's own scale is the one drawn,
    // not that scale twice.
    m_entityEngine->setEntityVisualScale(id, m_scale);
    // With a touch scale of 2 the radius equals the scaled frame width: width 80 at scale 1 gives
    // 80. Touches are not consumed, so other entities can see them too.
    m_entityEngine->setEntityTouchCircle(id, m_touchScale * m_scale * static_cast<float>(frame.width) * 0.5f, false);
    m_entityEngine->setEntityPosition(id, m_position);
    m_joystickButtonId = m_entityEngine->createEntitySprite(id, spriteEngine, {}, frame);
    if (m_joystickButtonId >= 0) {
        spriteEngine->setSpriteOrder(m_joystickButtonId, KNOB_SPRITE_ORDER, false);
        spriteEngine->setSpriteAlpha(m_joystickButtonId, m_alpha);
        spriteEngine->setSpriteScale(m_joystickButtonId, m_scale);
        spriteEngine->setSpriteRotation(m_joystickButtonId, {0, 0, m_angle});
    }
    // Also reports a release, so every creation stops the group's character.
    centerJoystick();
}

// The flag stays set after the pulse has run out, so another start is ignored until a press or a
// disable clears it.
void ControllerJoystick::startAttention() {
    if (isAttentionOn || !enginesLive() || !spriteEngine->isAlive(m_joystickButtonId)) return;
    isAttentionOn = true;
    queueAttentionPulse(*spriteEngine, m_joystickButtonId);
}

void ControllerJoystick::stopAttention() {
    isAttentionOn = false;
    if (!enginesLive() || !spriteEngine->isAlive(m_joystickButtonId)) return;
    // Tweens go first, or a queued throb would overwrite the scale set next.
    spriteEngine->removeTweens(m_joystickButtonId);
    spriteEngine->setSpriteScale(m_joystickButtonId, 1.f);
}

void ControllerJoystick::handleTouch(TouchEventType type, bool /*started*/, int touchId) {
    if (isLocked) return;
    switch (type) {
        case TouchEventType::press:
            if (isAttentionOn) stopAttention();
            moveJoystick(touchId);
            break;
        case TouchEventType::move:
            moveJoystick(touchId);
            break;
        case TouchEventType::release:
        case TouchEventType::releaseOutside:
            centerJoystick();
            break;
        default:
            break;
    }
}

// The touchId is an index into the touch array, not a finger id. At scale 1 the ring is 50: a
// finger 10 to the right puts the knob at 20, which is 0.4 of the ring and reports (1, 0). At 3
// the knob stands at 6, or 0.12, inside the dead zone, and counts as released. From 25 on the knob
// stays on the ring.
void ControllerJoystick::moveJoystick(int touchId) {
    if (touchId < 0 || touchId >= TouchManager2D::touchAmount || !enginesLive()) return;
    Vector2 d = TouchManager2D::touches[touchId].position - m_screenPosition;
    float ring = innerRingRadius * m_scale;
    float a = std::atan2(d.y, d.x);
    float r = std::min(SENSITIVITY * d.magnitude(), ring);
    Vector3 knob{r * std::cos(a), r * std::sin(a), 0.f};
    m_entityEngine->setEntityPosition(m_entityId, m_position + knob);
    // A ring of zero would make the division below meaningless.
    if (!controller || ring <= 0.f) return;
    Vector2 v{knob.x / ring, knob.y / ring};
    if (v.magnitude() > m_digitalDeadZone) {
        controller->joystickMoved(v.normalized(), true, true);
    } else {
        controller->joystickReleased();
    }
}

void ControllerJoystick::centerJoystick() {
    if (enginesLive()) m_entityEngine->setEntityPosition(m_entityId, m_position);
    if (controller) controller->joystickReleased();
}

}  // namespace ruckmill
