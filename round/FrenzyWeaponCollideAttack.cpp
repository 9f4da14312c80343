/*
 * Damages and throws whatever the weapon's trigger touches. Each contact goes through
 * onTriggerEnter, which takes health first and pushes second; both amounts scale with
 * damageMultiplier, which the size power-up's events raise to 3 and put back to 1. The message
 * "enableWeapon" switches the collider, and with it the contacts.
 */
#include "round/FrenzyWeaponCollideAttack.h"

#include "pickups/Powerups.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "props/PropHealth.h"

namespace ruckmill {

void FrenzyWeaponCollideAttack::awake() {
    PowerupSize::BonusSizeStarted.removeThenAdd(this, &FrenzyWeaponCollideAttack::onBonusSizeStarted);
    PowerupSize::BonusSizeEnded.removeThenAdd(this, &FrenzyWeaponCollideAttack::onBonusSizeEnded);
}

// The events are static and outlive this component, so both handlers must go before it does.
void FrenzyWeaponCollideAttack::onDestroy() {
    PowerupSize::BonusSizeStarted.remove(this, &FrenzyWeaponCollideAttack::onBonusSizeStarted);
    PowerupSize::BonusSizeEnded.remove(this, &FrenzyWeaponCollideAttack::onBonusSizeEnded);
}

const eng::MessageTable* FrenzyWeaponCollideAttack::messageTable() const {
    static const eng::MessageTable table =
        eng::MessageTable(Component::messageTable()).on("enableWeapon", &FrenzyWeaponCollideAttack::enableWeapon);
    return &table;
}

void FrenzyWeaponCollideAttack::enableWeapon(bool on) {
    if (eng::Collider* collider = getComponent<eng::Collider>()) collider->setEnabled(on);
}

void FrenzyWeaponCollideAttack::onTriggerEnter(eng::Collider& other) {
    eng::Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    // Negative because health is taken away: 200 x 1 gives -200, and 200 x 3 during the size bonus
    // gives -600.
    int change = eng::math::roundToInt(-(damage * damageMultiplier));
    if (PropHealth* health = body->getComponent<PropHealth>()) health->changeHealthBy(change);
    // The health change may just have switched the prop off or removed its body, so check again
    // before pushing.
    if (!other.gameObject().activeInHierarchy() || body->isRemoved()) return;
    body->addExplosionForce(force * damageMultiplier, transform().position() + forceAddition, BLAST_RADIUS, 1.f,
                            eng::ForceMode::Impulse);
}

}  // namespace ruckmill
