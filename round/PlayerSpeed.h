// The character's speed factors (double speed, slow motion, sprint, the weapon's swing and walk factors,
// shoes, size) and the three products it reports whenever one changes: the swing speed, the walk clip speed
// and the movement speed.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

// Each factor starts at 1, the neutral value of a product, and has a setter that stores it and
// reports at once. The setters replace a factor instead of multiplying into it, so repeating a
// call does not stack.
class PlayerSpeed : public eng::Component {
public:
    // Double speed multiplies by 1.5, not by 2.
    static constexpr float BONUS_SPEED = 1.5f;

    eng::Event<float> attackAnimationSpeedChange;
    eng::Event<float> movementAnimationSpeedChange;
    // PlayerMovement subscribes to this one. It carries the same number as the walk clip event and
    // is raised right after it.
    eng::Event<float> movementSpeedChange;

    // Writing these fields directly reports nothing until the next recalculateTotals, so changes
    // should go through the setters.
    float m_bonusSpeedModifier = 1.f;
    float m_slowMotionModifier = 1.f;
    float m_sprintingModifier = 1.f;
    float m_weaponSpeedModifier = 1.f;
    float m_weaponMoveSpeedModifier = 1.f;
    float m_shoeSpeedModifier = 1.f;
    float m_sizeSpeedModifier = 1.f;

    float bonusSpeedModifier() const { return m_bonusSpeedModifier; }
    // No range check here or in the other setters: a factor of 0 zeroes every product it enters.
    void setBonusSpeedModifier(float v) {
        m_bonusSpeedModifier = v;
        recalculateTotals();
    }
    float slowMotionModifier() const { return m_slowMotionModifier; }
    void setSlowMotionModifier(float v) {
        m_slowMotionModifier = v;
        recalculateTotals();
    }
    float sprintingModifier() const { return m_sprintingModifier; }
    // PlayerSprint calls this for each step of its ramp, so the events can fire every frame.
    void setSprintingModifier(float v) {
        m_sprintingModifier = v;
        recalculateTotals();
    }
    float weaponSpeedModifier() const { return m_weaponSpeedModifier; }
    // Enters the swing product only; the walk factor below enters only the movement products.
    void setWeaponSpeedModifier(float v) {
        m_weaponSpeedModifier = v;
        recalculateTotals();
    }
    float weaponMoveSpeedModifier() const { return m_weaponMoveSpeedModifier; }
    void setWeaponMoveSpeedModifier(float v) {
        m_weaponMoveSpeedModifier = v;
        recalculateTotals();
    }
    float shoeSpeedModifier() const { return m_shoeSpeedModifier; }
    void setShoeSpeedModifier(float v) {
        m_shoeSpeedModifier = v;
        recalculateTotals();
    }
    float sizeSpeedModifier() const { return m_sizeSpeedModifier; }
    void setSizeSpeedModifier(float v) {
        m_sizeSpeedModifier = v;
        recalculateTotals();
    }

    // The last products reported.
    float attackSpeed() const { return attackSpeed_; }
    float movementFactor() const { return movementFactor_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

    void recalculateTotals();
    // Sets the shoe factor from a level, in steps of 0.1.
    void setSpeedModifier(int level);

private:
    void onBonusSpeedStarted();
    void onBonusSpeedEnded();
    void onTimeFlowChanged(float timeScale);

    // Both are stored before their own event is raised, so a listener reading the getter sees the
    // new value.
    float attackSpeed_ = 1.f;
    float movementFactor_ = 1.f;
};

}  // namespace ruckmill
