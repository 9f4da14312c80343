#include "round/MinigunWeapon.h"

#include <memory>

#include "core/Hubward.h"
#include "round/CapsuleCastDamagePoint.h"
#include "round/PlayerSpeed.h"

namespace ruckmill {

void MinigunWeapon::BindDamagePointsToPlayer(eng::Transform& character) {
    currentAttack = attacks.empty() ? NONE : 0;
    Weapon::BindDamagePointsToPlayer(character);
    if (eng::Transform* found = transform().find("Launcher")) launcher = &found->gameObject();
    if (ruckmill::Attack* first = current())
        if (auto* cast = dynamic_cast<CapsuleCastDamagePoint*>(first->damagePoint.get())) cast->launcher = launcher;
    setLauncher(false);
}

void MinigunWeapon::setLauncher(bool on) {
    if (eng::GameObject* l = launcher.get()) l->setActive(on);
}

void MinigunWeapon::restoreMoveSpeed() {
    if (PlayerSpeed* speed = speedController.get()) speed->setWeaponMoveSpeedModifier(weaponMovementSpeedModifier);
}

void MinigunWeapon::Attack() {
    if (PlayerSpeed* speed = speedController.get())
        speed->setWeaponMoveSpeedModifier(weaponMovementSpeedModifier * onAttackMoveSpeedModifier);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::MiniGunStarted));
    stopAllRoutines();
    startRoutine(fire(), "fire");
    setLauncher(true);
}

eng::Routine MinigunWeapon::fire() {
    while (true) {
        if (!attacks.empty())
            if (DamagePoint* point = attacks.front().damagePoint.get())
                point->ApplyForces(attacks.front().damage, attacks.front().damagaFallofType);
        co_await eng::WaitSeconds(FIRE_INTERVAL);
    }
}

void MinigunWeapon::registerButtonReleased() {
    stopAllRoutines();
    setLauncher(false);
    restoreMoveSpeed();
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::MiniGunEnded));
    AttackCompleted.raise(false);
}

void MinigunWeapon::AbortAttack() {
    setLauncher(false);
    restoreMoveSpeed();
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::MiniGunEnded));
    stopAllRoutines();
}

void MinigunWeapon::onDestroy() {
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::MiniGunEnded));
    Weapon::onDestroy();
}

}  // namespace ruckmill
