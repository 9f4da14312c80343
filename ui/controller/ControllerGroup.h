// The on-screen controls of one player: a joystick and an attack area placed as one group, forwarding
// what they report to the player's character. A plain object, owned by the round's player record.
#pragma once

#include <memory>

#include "platform/math/Math.h"
#include "ui/controller/ControlledCharacter.h"
#include "ui/controller/ControllerButton.h"
#include "ui/controller/ControllerJoystick.h"
#include "ui/entity/FEntity.h"

namespace ruckmill {

class ControllerGroup {
public:
    ControllerGroup(EntityTransform transform, bool showUI);
    // The joystick keeps a raw pointer to its group, so a group must stay at one address. Deleting
    // the copy operations also rules out moves.
    ControllerGroup(const ControllerGroup&) = delete;
    ControllerGroup& operator=(const ControllerGroup&) = delete;

    void enableController();
    void disableController();
    void setRelativePositions(eng::Vector3 joystickPositionLeft, eng::Vector3 joystickPositionRight);

    ControlledCharacter* character() const { return m_character.get(); }
    // Null is accepted: input is then dropped until a character is set.
    void setCharacter(ControlledCharacter* c) { m_character = c; }

    void joystickMoved(eng::Vector2 direction) { joystickMoved(direction, true, true); }
    void joystickMoved(eng::Vector2 direction, bool move, bool rotate);
    void joystickReleased();
    void shootPressed();
    void shootReleased();

    void lockMovement();
    void unlockMovement();
    void lockAttack();
    void unlockAttack();
    void attentionMove();
    void attentionAttack();
    void hideAttack();

    bool enabled() const { return m_enabled; }
    // Null when the group was enabled without its UI, so callers must check; the same holds for
    // attackArea.
    ControllerJoystick* joystick() const { return m_joystickLeft.get(); }
    ControllerButton* attackArea() const { return m_joystickRight.get(); }
    // The direction after gain and clamping, so its length is at most about 1; zero after a
    // release.
    eng::Vector2 lastJoystickPosition() const { return m_lastJoystickPosition; }

    // Read only while enabling, so a change takes effect at the next enable that follows a
    // disable.
    bool showUI = true;

private:
    void initialize();
    void setIntoRightPlace();

    eng::Handle<ControlledCharacter> m_character;
    bool m_enabled = false;
    EntityTransform m_transform;
    float m_angle = 0.f, m_scale = 1.f, m_alpha = 1.f;
    eng::Quaternion m_rotation;
    eng::Vector3 m_controllerPosition;
    // Both are zero until setRelativePositions is called, which puts the two controls on the
    // group's own position.
    eng::Vector3 m_joystickPositionLeft, m_joystickPositionRight;
    eng::Vector2 m_lastJoystickPosition;
    std::unique_ptr<ControllerJoystick> m_joystickLeft;
    std::unique_ptr<ControllerButton> m_joystickRight;
};

}  // namespace ruckmill
