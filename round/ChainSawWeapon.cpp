/*
 * Runs a weapon whose damage shape stays on from the attack until the button is released. Attack()
 * enables the blade and changes the move speed; registerButtonReleased() and AbortAttack() undo
 * both. Events tell listeners when the saw starts, idles, cuts and ends.
 */
#include "round/ChainSawWeapon.h"

#include <memory>

#include "core/Hubward.h"
#include "round/PlayerSpeed.h"
#include "round/TriggerDamagePoint.h"

namespace ruckmill {

namespace {
void post(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
}  // namespace

// The blade is part of the saw itself: no copy and no holder under the character.
void ChainSawWeapon::BindDamagePointsToPlayer(eng::Transform&) {
    currentAttack = attacks.empty() ? NONE : 0;
    // Qualified because the member function Attack() hides the struct's name.
    if (ruckmill::Attack* first = current())
        first->damagePoint = gameObject().getComponentInChildren<TriggerDamagePoint>(true);
}

void ChainSawWeapon::start() {
    Weapon::start();
    // Needs the blade bound beforehand: with an empty handle setBlade() does nothing.
    setBlade(false);
    post(PEvent::ChainSawStarted);
    post(PEvent::ChainSawIdle);
}

void ChainSawWeapon::setBlade(bool on) {
    if (ruckmill::Attack* first = attacks.empty() ? nullptr : &attacks.front())
        if (DamagePoint* blade = first->damagePoint.get()) blade->setEnabled(on);
}

void ChainSawWeapon::restoreMoveSpeed() {
    if (PlayerSpeed* speed = speedController.get()) speed->setWeaponMoveSpeedModifier(weaponMovementSpeedModifier);
}

void ChainSawWeapon::Attack() {
    // Computed from the base modifier, so repeated calls don't compound: 0.9 times 0.5 stays 0.45.
    if (PlayerSpeed* speed = speedController.get())
        speed->setWeaponMoveSpeedModifier(weaponMovementSpeedModifier * onAttackMoveSpeedModifier);
    post(PEvent::ChainSawSawing);
    setBlade(true);
}

void ChainSawWeapon::registerButtonReleased() {
    setBlade(false);
    restoreMoveSpeed();
    post(PEvent::ChainSawIdle);
    // Raised last, so handlers find the blade off and the speed restored.
    AttackCompleted.raise(false);
}

// Unlike a release, this posts no idle event and raises no AttackCompleted.
void ChainSawWeapon::AbortAttack() {
    restoreMoveSpeed();
    setBlade(false);
}

void ChainSawWeapon::onDestroy() {
    post(PEvent::ChainSawEnded);
    Weapon::onDestroy();
}

}  // namespace ruckmill
