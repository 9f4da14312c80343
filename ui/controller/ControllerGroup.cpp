/*
 * Turns control input into calls on one character and places the two on-screen controls as a rigid
 * group. Enabling copies the transform, builds the controls if the UI is shown, then places them.
 * The joystick reports back through joystickMoved and joystickReleased, and each forwarding method
 * looks the character up afresh and does without one.
 */
#include "ui/controller/ControllerGroup.h"

#include <cmath>

#include "core/Hubward.h"
#include "core/RoundLink.h"
#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"

namespace ruckmill {

using eng::Vector2;
using eng::Vector3;

ControllerGroup::ControllerGroup(EntityTransform transform, bool show) : showUI(show), m_transform(transform) {
    enableController();
}

void ControllerGroup::enableController() {
    if (m_enabled) return;
    m_enabled = true;
    initialize();
    setIntoRightPlace();
}

void ControllerGroup::initialize() {
    m_scale = m_transform.scale;
    m_controllerPosition = {m_transform.x, m_transform.y, m_transform.z};
    m_angle = m_transform.angle;
    m_rotation = eng::Quaternion::angleAxis(m_angle, Vector3::forward());
    if (!showUI) return;
    // The joystick's constructor already calls joystickReleased on this group. On a later enable
    // the new joystick replaces the old one and starts unlocked.
    m_joystickLeft = std::make_unique<ControllerJoystick>(this);
    m_joystickRight = std::make_unique<ControllerButton>(this);
}

void ControllerGroup::setRelativePositions(Vector3 left, Vector3 right) {
    m_joystickPositionLeft = left;
    m_joystickPositionRight = right;
    setIntoRightPlace();
}

void ControllerGroup::setIntoRightPlace() {
    if (m_joystickLeft) {
        ControllerJoystick& j = *m_joystickLeft;
        // Offsets are in the group's own frame and turn with it: at -90 degrees, (0, 120) becomes
        // (120, 0).
        j.setPosition(m_controllerPosition + m_rotation * m_joystickPositionLeft);
        j.setScale(m_scale);
        j.setAlpha(m_alpha);
        j.setAngle(m_angle);
        // Scale, alpha and angle reach the sprite only when the joystick creates its entity, hence
        // the rebuild. It also reports a release, which stops the character.
        j.disable();
        j.enable();
    }
    if (m_joystickRight) {
        ControllerButton& b = *m_joystickRight;
        b.setPosition(m_controllerPosition + m_rotation * m_joystickPositionRight);
        b.setScale(m_scale);
        b.setAlpha(m_alpha);
        b.setAngle(m_angle);
        b.disable();
        b.enable();
    }
    // The desktop's keyboard fingers rest where a thumb would: on the stick and on the attack visual.
    if (eng::Engine::currentOrNull() && m_joystickLeft && m_joystickRight) {
        eng::KeyboardFingers& fingers = eng::InputSystem::get().keyboardFingers();
        fingers.steerRest = m_joystickLeft->screenPosition();
        eng::Camera* camera = Hubward::uiCamera();
        Vector3 attack = camera ? camera->worldToScreenPoint(m_joystickRight->drawPosition) : Vector3{};
        if (camera) fingers.attackPoint = {attack.x, attack.y};
    }
}

void ControllerGroup::joystickMoved(Vector2 direction, bool move, bool rotate) {
    ControlledCharacter* c = m_character.get();
    // Here the direction goes on unscaled, the two flags are ignored and the last position stays
    // unchanged.
    if (RoundLink::fpsMode) {
        if (c) c->MoveFps(direction);
        return;
    }
    // Full length is reached from an input of 0.25: (0.1, 0) becomes (0.4, 0), while (0.6, 0.8)
    // grows to (2.4, 3.2) and is cut back to (0.6, 0.8).
    Vector2 m = direction * 4.f;
    if (m.sqrMagnitude() > 1.f) m = m.normalized();
    // Stick y maps to world z, so the yaw in degrees is 0 for (1, 0) and -90 for (0, 1).
    if (c && rotate) c->Look({0.f, std::atan2(-m.y, m.x) * 57.29578f, 0.f});
    if (c && move) c->Move({m.x, 0.f, m.y});
    m_lastJoystickPosition = m;
}

void ControllerGroup::joystickReleased() {
    if (ControlledCharacter* c = m_character.get()) c->Stop();
    m_lastJoystickPosition = {};
}

void ControllerGroup::shootPressed() {
    if (ControlledCharacter* c = m_character.get()) c->Attack();
}

void ControllerGroup::shootReleased() {
    if (ControlledCharacter* c = m_character.get()) c->release();
}

void ControllerGroup::disableController() {
    // The releases are sent here because disabling the joystick removes its entity without
    // reporting one, and the character would not be told to stop.
    shootReleased();
    joystickReleased();
    m_enabled = false;
    if (m_joystickLeft) m_joystickLeft->disable();
    if (m_joystickRight) m_joystickRight->disable();
}

// The controls exist only if the UI was shown on enabling, hence the null checks here and below.
void ControllerGroup::lockMovement() {
    if (m_joystickLeft) m_joystickLeft->lockControl();
}
void ControllerGroup::unlockMovement() {
    if (m_joystickLeft) m_joystickLeft->unlockControl();
}
void ControllerGroup::lockAttack() {
    if (m_joystickRight) m_joystickRight->lockControl();
}
void ControllerGroup::unlockAttack() {
    if (m_joystickRight) m_joystickRight->unlockControl();
}
void ControllerGroup::attentionMove() {
    if (m_joystickLeft) m_joystickLeft->startAttention();
}
void ControllerGroup::attentionAttack() {
    if (m_joystickRight) m_joystickRight->startAttention();
}
void ControllerGroup::hideAttack() {
    if (m_joystickRight) m_joystickRight->removeVisual();
}

}  // namespace ruckmill
