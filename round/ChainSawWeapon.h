// The chain saw: held to switch on its blade trigger, at half walking pace.
#pragma once

#include "round/Weapon.h"

namespace ruckmill {

class TriggerDamagePoint;

class ChainSawWeapon : public Weapon {
public:
    float onAttackMoveSpeedModifier = 0.5f;

    void start() override;
    void onDestroy() override;
    void registerButtonReleased() override;
    void BindDamagePointsToPlayer(eng::Transform& character) override;
    void ComboAttack() override { Attack(); }
    void Attack() override;
    void AbortAttack() override;

private:
    void setBlade(bool on);
    void restoreMoveSpeed();
};

}  // namespace ruckmill
