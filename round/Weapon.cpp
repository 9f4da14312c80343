/*
 * Runs a swing as two timed routines that applyAttack starts together: one fires the damage shape
 * and attackEvent, the other frees currentAttack and raises AttackCompleted with whether a combo
 * is waiting. Attack starts the first swing or, during a swing, queues one follow-up, which
 * ComboAttack then plays. An attack does damage only if BindDamagePointsToPlayer has given it a
 * shape. AbortAttack stops both routines, so an aborted swing raises no further events.
 */
#include "round/Weapon.h"

#include <cmath>
#include <memory>

#include "core/Hubward.h"
#include "pickups/Powerups.h"
#include "platform/math/Math.h"
#include "platform/os/Log.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "round/DamagePoint.h"
#include "round/FrenzyWeaponCollideAttack.h"
#include "round/GameModule.h"
#include "round/PlayerSpeed.h"

namespace ruckmill {

// "Axe(Clone)" gives "Axe", and a name without the suffix comes back unchanged. Only one suffix is
// cut, so "Axe(Clone)(Clone)" gives "Axe(Clone)".
std::string Weapon::templateNameOf(const std::string& objectName) {
    const std::string suffix = CLONE_SUFFIX;
    if (objectName.size() >= suffix.size() &&
        objectName.compare(objectName.size() - suffix.size(), suffix.size(), suffix) == 0)
        return objectName.substr(0, objectName.size() - suffix.size());
    return objectName;
}

void Weapon::awake() {
    attackQueue.clear();
    attackQueue.reserve(2);
    attackSpeedModifier = 1.f;
    weaponName = templateNameOf(gameObject().name());
    weaponAudioName = weaponName + "Swing";
    frenzyCollider = gameObject().getComponentInChildren<FrenzyWeaponCollideAttack>(true);
}

void Weapon::start() {
    speedController = transform().root().gameObject().getComponent<PlayerSpeed>();
    if (PlayerSpeed* speed = speedController.get()) {
        speed->attackAnimationSpeedChange.removeThenAdd(this, &Weapon::onAttackSpeed);
        speed->setWeaponSpeedModifier(weaponSpeedModifier);
        speed->setWeaponMoveSpeedModifier(weaponMovementSpeedModifier);
    }
    PowerupSize::BonusSizeStarted.removeThenAdd(this, &Weapon::onBonusSizeStarted);
    PowerupSize::BonusSizeEnded.removeThenAdd(this, &Weapon::onBonusSizeEnded);
    GameModule::gameEnded.removeThenAdd(this, &Weapon::abortFromRoundEnd);
    if (Hubward::gameMode() != GameMode::Normal) damageMultiplier = 0.8f;
    enableFrenzyAttack(false);
}

void Weapon::onDestroy() {
    // Set before anything else, so that applyAttack starts no new swing and a hit still to come
    // deals no damage while the rest is taken down.
    alreadyDestroyed = true;
    GameModule::gameEnded.remove(this, &Weapon::abortFromRoundEnd);
    if (PlayerSpeed* speed = speedController.get())
        speed->attackAnimationSpeedChange.remove(this, &Weapon::onAttackSpeed);
    AbortAttack();
    // The shapes hang under the character, not under the weapon, so they would outlive it if they
    // were not destroyed here.
    for (auto& point : damagePoints) eng::GameObject::destroy(point.get());
    damagePoints.clear();
    PowerupSize::BonusSizeStarted.remove(this, &Weapon::onBonusSizeStarted);
    PowerupSize::BonusSizeEnded.remove(this, &Weapon::onBonusSizeEnded);
    attackQueue.clear();
}

void Weapon::BindDamagePointsToPlayer(eng::Transform& character) {
    for (ruckmill::Attack& attack : attacks) {
        eng::GameObject* helper = eng::GameObject::create("Helper");
        // An attack without a template, or whose template does not load, gets no shape here. Its
        // swing is still timed and heard, but the hit finds nothing to fire.
        if (!attack.damagePointTemplate.empty()) {
            eng::Template* shapeTemplate = eng::Resources::load(attack.damagePointTemplate);
            eng::GameObject* shape =
                shapeTemplate ? eng::Resources::instantiate(shapeTemplate, &helper->transform(), true) : nullptr;
            DamagePoint* point = shape ? shape->getComponent<DamagePoint>() : nullptr;
            if (point) {
                point->setAttackAudioWeaponName(weaponName);
                damagePoints.emplace_back(shape);
                attack.damagePoint = point;
            } else if (shape) {
                eng::Log::warning("Weapon ", weaponName, ": ", attack.damagePointTemplate, " has no damage shape");
            }
        }
        // The pose is zeroed after the parent is set, so the helper sits exactly at the
        // character's origin and the shape's own offset counts from there.
        helper->transform().setParent(&character, false);
        helper->transform().setLocalPosition(eng::Vector3::zero());
        helper->transform().setLocalRotation(eng::Quaternion::identity());
    }
}

// Null for NONE and for an index outside the list, so callers need only the one check.
ruckmill::Attack* Weapon::current() {
    return currentAttack >= 0 && currentAttack < static_cast<int>(attacks.size())
               ? &attacks[static_cast<size_t>(currentAttack)]
               : nullptr;
}

const eng::AnimationClip* Weapon::currentAnimation() const {
    if (currentAttack < 0 || currentAttack >= static_cast<int>(attacks.size())) return nullptr;
    return attacks[static_cast<size_t>(currentAttack)].animation.get();
}

bool Weapon::allowMoment() const {
    if (currentAttack < 0 || currentAttack >= static_cast<int>(attacks.size())) return true;
    return attacks[static_cast<size_t>(currentAttack)].canMove;
}

void Weapon::enableFrenzyAttack(bool on) {
    if (FrenzyWeaponCollideAttack* whirl = frenzyCollider.get()) whirl->enableWeapon(on);
}

// With three attacks, pressing during each swing plays 0, 1, 2 and then 0 again. Further presses
// in the same swing are dropped because the queue already holds one, and a weapon with a single
// attack queues nothing.
void Weapon::Attack() {
    if (attacks.empty()) return;
    if (currentAttack != NONE) {
        if (attackQueue.empty() && attacks.size() > 1) {
            currentAttackIndex = (currentAttackIndex + 1) % static_cast<int>(attacks.size());
            attackQueue.push_back(currentAttackIndex);
        }
        return;
    }
    currentAttackIndex = 0;
    currentAttack = 0;
    applyAttack();
}

void Weapon::ComboAttack() {
    if (attacks.size() < 2 || attackQueue.empty()) {
        attackQueue.clear();
        return;
    }
    currentAttack = attackQueue.front();
    attackQueue.erase(attackQueue.begin());
    applyAttack();
}

void Weapon::AbortAttack() {
    stopRoutine("hit");
    stopRoutine("complete");
    attackQueue.clear();
    currentAttackIndex = 0;
    currentAttack = NONE;
}

float Weapon::speedScale() const {
    if (attackSpeedModifier > 0.f && std::isfinite(attackSpeedModifier)) return 1.f / attackSpeedModifier;
    return 1.f;
}

void Weapon::applyAttack() {
    const ruckmill::Attack* attack = current();
    if (alreadyDestroyed || !attack) return;
    float scale = speedScale();
    // Hit frames count at 60 a second. Frame 30 at swing speed 2 lands after 0.5 × 30 / 60 = 0.25
    // s.
    float hitDelay = scale * static_cast<float>(attack->animationFrame) / 60.f;
    float clipLength = attack->animation ? attack->animation->length() : 0.f;
    // The extra 0.01 s lets a hit on the clip's last frame come before the end: for a clip of 0.5
    // s at speed 1, the hit is at 0.5 and the end at 0.51. Without a clip the swing ends after
    // 0.01 s.
    float endDelay = scale * clipLength + 0.01f;
    startRoutine(hitRoutine(hitDelay), "hit");
    startRoutine(completionRoutine(endDelay), "complete");
}

// The attack is looked up after the wait, not before, so a swing that has already ended deals no
// damage. The sound and attackEvent go out with or without a shape. Damage is rounded after
// scaling: 25 at multiplier 3 is 75, and 12 at 0.8 is 9.6, giving 10.
eng::Routine Weapon::hitRoutine(float delay) {
    timeToHit = eng::Time::time() + delay;
    co_await eng::WaitSeconds(delay);
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, weaponAudioName));
    if (!alreadyDestroyed) {
        if (ruckmill::Attack* attack = current())
            if (DamagePoint* point = attack->damagePoint.get())
                point->ApplyForces(eng::math::roundToInt(damageMultiplier * static_cast<float>(attack->damage)),
                                   attack->damagaFallofType);
    }
    attackEvent.raise();
}

eng::Routine Weapon::completionRoutine(float delay) {
    attackWillEnd = eng::Time::time() + delay;
    co_await eng::WaitSeconds(delay);
    // Cleared before the event is raised, so a listener can start the next swing from its handler.
    // Clearing it afterwards would wipe the index that swing had just set.
    currentAttack = NONE;
    AttackCompleted.raise(!attackQueue.empty());
}

}  // namespace ruckmill
