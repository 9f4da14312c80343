/*
 * Runs a held-trigger weapon: Attack slows the player, starts the fire loop and switches the
 * launcher on, and the loop applies the first attack's damage until it is stopped. A release and
 * an abort both undo this, but only the release reports completion. BindDamagePointsToPlayer has
 * to run first, because it finds the launcher the other methods switch.
 */
#include "round/MinigunWeapon.h"

#include <memory>

#include "core/Hubward.h"
#include "round/CapsuleCastDamagePoint.h"
#include "round/PlayerSpeed.h"
#include "round/ProjectileLauncher.h"

namespace ruckmill {

void MinigunWeapon::BindDamagePointsToPlayer(eng::Transform& character) {
    currentAttack = attacks.empty() ? NONE : 0;
    Weapon::BindDamagePointsToPlayer(character);
    launcher = gameObject().getComponentInChildren<ProjectileLauncher>(true);
    if (ruckmill::Attack* first = current())
        if (auto* cast = dynamic_cast<CapsuleCastDamagePoint*>(first->damagePoint.get()))
            if (ProjectileLauncher* l = launcher.get()) cast->launcher = &l->gameObject();
    // The launcher stays off until Attack, so a freshly bound weapon shows no fire.
    setLauncher(false);
}

// Switched as a component, not an object: the tracers and shells already out finish their flight.
void MinigunWeapon::setLauncher(bool on) {
    if (ProjectileLauncher* l = launcher.get()) l->setEnabled(on);
}

void MinigunWeapon::restoreMoveSpeed() {
    if (PlayerSpeed* speed = speedController.get()) speed->setWeaponMoveSpeedModifier(weaponMovementSpeedModifier);
}

void MinigunWeapon::Attack() {
    if (PlayerSpeed* speed = speedController.get())
        speed->setWeaponMoveSpeedModifier(weaponMovementSpeedModifier * onAttackMoveSpeedModifier);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::MiniGunStarted));
    // Stops an earlier loop first; a second press would otherwise leave two loops firing side by
    // side.
    stopAllRoutines();
    startRoutine(fire(), "fire");
    setLauncher(true);
}

eng::Routine MinigunWeapon::fire() {
    while (true) {
        if (!attacks.empty())
            if (DamagePoint* point = attacks.front().damagePoint.get())
                point->ApplyForces(attacks.front().damage, attacks.front().damagaFallofType);
        // The wait follows the shot, so the first shot is not held back by the interval.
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

// Does not raise AttackCompleted: PlayerCharacter calls this from its handler of that event during
// a frenzy, and raising it here would enter that handler again.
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
