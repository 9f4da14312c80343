// The minigun: held to fire its hit-scan every 0.08 s at half walking pace, with the tracers shown.
#pragma once

#include "round/Weapon.h"

namespace ruckmill {

class ProjectileLauncher;

class MinigunWeapon : public Weapon {
public:
    static constexpr float FIRE_INTERVAL = 0.08f;

    float onAttackMoveSpeedModifier = 0.5f;
    eng::Handle<ProjectileLauncher> launcher;

    void onDestroy() override;
    void registerButtonReleased() override;
    void BindDamagePointsToPlayer(eng::Transform& character) override;
    void ComboAttack() override { Attack(); }
    void Attack() override;
    void AbortAttack() override;

private:
    eng::Routine fire();
    void setLauncher(bool on);
    void restoreMoveSpeed();
};

}  // namespace ruckmill
