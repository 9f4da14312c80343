// The on-screen stick: a knob sprite on an entity that follows the finger within its ring and reports a
// unit direction to its group (a digital stick with a small dead zone).
#pragma once

#include "platform/math/Math.h"
#include "ui/entity/BasicEntity.h"

namespace ruckmill {

class ControllerGroup;
class SpriteEngine;

class ControllerJoystick : public BasicEntity {
public:
    static constexpr float SENSITIVITY = 2.0f;
    static constexpr int KNOB_SPRITE_ORDER = 1005;

    explicit ControllerJoystick(ControllerGroup* controller);
    ~ControllerJoystick() override;
    ControllerJoystick(const ControllerJoystick&) = delete;
    ControllerJoystick& operator=(const ControllerJoystick&) = delete;

    void setPosition(eng::Vector3 p);
    void setScale(float s) { m_scale = s; }
    void setAlpha(float a) { m_alpha = a; }
    void setAngle(float degrees) { m_angle = degrees; }
    void setRotation(eng::Quaternion r) { m_rotation = r; }
    void enable();
    void disable();
    void lockControl() { isLocked = true; }
    void unlockControl() { isLocked = false; }
    void startAttention();
    void stopAttention();
    void handleTouch(TouchEventType type, bool started, int touchId) override;
    virtual void moveJoystick(int touchId);
    virtual void centerJoystick();

    eng::Vector3 position() const { return m_position; }
    eng::Vector2 screenPosition() const { return m_screenPosition; }
    int knobSpriteId() const { return m_joystickButtonId; }

    SpriteEngine* spriteEngine = nullptr;
    ControllerGroup* controller = nullptr;
    bool m_isDigital = true;
    float m_digitalDeadZone = 0.15f;
    float innerRingRadius = 50.f;
    float m_touchScale = 2.f;
    float m_scale = 1.f;
    float m_alpha = 1.f;
    float m_angle = 0.f;
    bool isLocked = false;
    bool isAttentionOn = false;

private:
    bool enginesLive() const;
    void createEntity();

    eng::Vector3 m_position;
    eng::Vector2 m_screenPosition;
    eng::Quaternion m_rotation;
    int m_joystickButtonId = -1;
};

// The six throbs of the attention pulse on one sprite, queued so that each starts as the one before ends.
void queueAttentionPulse(SpriteEngine& engine, int spriteId);

}  // namespace ruckmill
