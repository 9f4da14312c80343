/*
 * Power-up and slow-motion events each overwrite one factor and then run recalculateTotals, which
 * multiplies the factors afresh and raises the three results. Because nothing is accumulated, a
 * bonus ends by setting its factor back to 1. PlayerMovement receives the movement product and
 * scales its default speed by it.
 */
#include "round/PlayerSpeed.h"

#include <cmath>

#include "pickups/Powerups.h"
#include "round/SloMo.h"

namespace ruckmill {

void PlayerSpeed::awake() {
    PowerupSpeed::BonusSpeedStarted.removeThenAdd(this, &PlayerSpeed::onBonusSpeedStarted);
    PowerupSpeed::BonusSpeedEnded.removeThenAdd(this, &PlayerSpeed::onBonusSpeedEnded);
    SloMo::timeFlowChanged.removeThenAdd(this, &PlayerSpeed::onTimeFlowChanged);
}

void PlayerSpeed::start() { recalculateTotals(); }

void PlayerSpeed::onDestroy() {
    PowerupSpeed::BonusSpeedStarted.remove(this, &PlayerSpeed::onBonusSpeedStarted);
    PowerupSpeed::BonusSpeedEnded.remove(this, &PlayerSpeed::onBonusSpeedEnded);
    SloMo::timeFlowChanged.remove(this, &PlayerSpeed::onTimeFlowChanged);
}

void PlayerSpeed::onBonusSpeedStarted() {
    m_bonusSpeedModifier = BONUS_SPEED;
    recalculateTotals();
}

void PlayerSpeed::onBonusSpeedEnded() {
    m_bonusSpeedModifier = 1.f;
    recalculateTotals();
}

// The character keeps its pace in slow motion: the factor is the inverse of a slowed time scale.
void PlayerSpeed::onTimeFlowChanged(float timeScale) {
    // A scale of 0.25 gives a factor of 4. Zero, negative and non-finite scales fall back to 1,
    // which also keeps the division below from seeing a zero.
    if (timeScale == 1.f || !(timeScale > 0.f) || !std::isfinite(timeScale))
        m_slowMotionModifier = 1.f;
    else if (timeScale < 1.f)
        m_slowMotionModifier = 1.f / timeScale;
    else
        m_slowMotionModifier = timeScale;
    recalculateTotals();
}

void PlayerSpeed::setSpeedModifier(int level) {
    // Level 3 gives 1.3; a level outside 1 to 5 counts as no shoes.
    m_shoeSpeedModifier = level >= 1 && level <= 5 ? 1.f + 0.1f * static_cast<float>(level) : 1.f;
    recalculateTotals();
}

void PlayerSpeed::recalculateTotals() {
    // Double speed during half-speed time gives 1.5 * 2 = 3, shared by the swing and movement
    // products.
    float a = m_bonusSpeedModifier * m_slowMotionModifier;
    attackSpeed_ = m_shoeSpeedModifier * (a * m_weaponSpeedModifier);
    attackAnimationSpeedChange.raise(attackSpeed_);
    movementFactor_ =
        ((((a * m_sprintingModifier) * m_weaponMoveSpeedModifier) * m_shoeSpeedModifier) * m_sizeSpeedModifier);
    movementAnimationSpeedChange.raise(movementFactor_);
    movementSpeedChange.raise(movementFactor_);
}

}  // namespace ruckmill
