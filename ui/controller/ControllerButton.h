// The attack area: an invisible touch zone over the right half of the screen. A press starts an attack
// and the lift of that finger ends it; during the attention pulse a sprite marks where to tap.
#pragma once

#include "platform/math/Math.h"
#include "ui/entity/BasicEntity.h"

namespace ruckmill {

class ControllerGroup;
class SpriteEngine;

class ControllerButton : public BasicEntity {
public:
    static constexpr int ATTENTION_SPRITE_ORDER = 1007;

    explicit ControllerButton(ControllerGroup* controllerGroup);
    ~ControllerButton() override;
    ControllerButton(const ControllerButton&) = delete;
    ControllerButton& operator=(const ControllerButton&) = delete;

    void setPosition(eng::Vector3 p) { drawPosition = p; }
    void setScale(float s) { m_scale = s; }
    void setAlpha(float a) { m_alpha = a; }
    void setAngle(float degrees) { m_angle = degrees; }
    void setRotation(eng::Quaternion r) { m_rotation = r; }
    void enable();
    void disable();
    void lockControl() { isLocked = true; }
    void unlockControl() { isLocked = false; }
    void startAttention();
    void stopAttention() { removeVisual(); }
    void addVisual();
    void removeVisual();
    void handleTouch(TouchEventType type, bool started, int touchId) override;

    // The centre of the right half of the screen, in UI units.
    static eng::Vector3 areaCentre();
    int attentionSpriteId() const { return m_joystickButtonId; }

    SpriteEngine* spriteEngine = nullptr;
    ControllerGroup* controller = nullptr;
    eng::Vector3 drawPosition;
    float m_alpha = 1.f;
    float m_scale = 1.f;
    float m_touchScale = 4.f;
    float m_angle = 0.f;
    bool isLocked = false;

private:
    bool enginesLive() const;
    void createEntity();

    eng::Quaternion m_rotation;
    int m_joystickButtonId = -1;
};

}  // namespace ruckmill
