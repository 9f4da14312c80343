/*
 * Turns control input into movement, clips and weapon attacks for the character. Move, Stop and
 * Attack keep two flags, moving and attacking, which decide whether a walk or idle clip may start.
 * An attack runs from Attack until the weapon raises AttackCompleted, which either chains a queued
 * combo or returns to walking or idling. SetWeapon replaces the weapon and ties its events to this
 * object. A frenzy takes over: it aborts the attack, locks rotation and blocks new attacks until
 * it ends.
 */
#include "round/PlayerCharacter.h"

#include <cmath>
#include <vector>

#include "core/GameLayers.h"
#include "core/boot/TheDevice.h"
#include "pickups/Powerups.h"
#include "platform/math/Math.h"
#include "platform/os/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "round/Frenzy.h"
#include "round/GameModule.h"
#include "round/PlayerAnimations.h"
#include "round/PlayerMovement.h"
#include "round/PlayerWeaponSelector.h"
#include "round/ToggleTrailRenderer.h"
#include "round/Weapon.h"

namespace ruckmill {

namespace {

eng::TweenOptions sizeTweenOptions() {
    eng::TweenOptions o;
    o.name = PlayerCharacter::SIZE_TWEEN;
    o.ease = eng::Ease::EaseOutElastic;
    o.ignoreTimeScale = true;
    return o;
}

}  // namespace

// Maps the stick's sideways position to a signed turn rate. A non-finite value or one inside the
// dead zone gives no turn.
float PlayerCharacter::fpsTurnRate(float x) const {
    if (!std::isfinite(x) || (x <= DEAD_ZONE && x >= -DEAD_ZONE)) return 0.f;
    // Subtracting the zone makes the rate rise from zero at its edge instead of jumping. A stick
    // 0.5 past it gives 1.2 * 0.0625 = 0.075 times the multiplier.
    float shifted = x > 0.f ? x - DEAD_ZONE : x + DEAD_ZONE;
    float sign = shifted > 0.f ? 1.f : -1.f;
    return sign * easeInQuart(0.f, 1.2f, std::fabs(shifted)) * fpsRotateMultiplier;
}

void PlayerCharacter::awake() {
    if (GameModule::fpsMode) {
        eng::GameObject* pivot = eng::GameObject::create(FPS_HELPER);
        // The position has to be set first, since lookAt works out its direction from where the
        // pivot stands.
        pivot->transform().setPosition(transform().position());
        // Aimed at the point whose coordinates are the character's right vector, as the first-person start expects.
        pivot->transform().lookAt(transform().right());
        fpsHelperTransform = pivot;
    }
    weaponSelector = gameObject().getComponentInChildren<PlayerWeaponSelector>(true);
    animations = getComponent<PlayerAnimations>();
    movement = getComponent<PlayerMovement>();
    PowerupSize::BonusSizeStarted.removeThenAdd(this, &PlayerCharacter::onBonusSizeStarted);
    PowerupSize::BonusSizeEnded.removeThenAdd(this, &PlayerCharacter::onBonusSizeEnded);
}

void PlayerCharacter::start() {
    // Both handlers use the weapon, movement and animation handles, which awake has filled by now.
    Frenzy::FrenzyStarted.removeThenAdd(this, &PlayerCharacter::onFrenzyStarted);
    Frenzy::FrenzyEnded.removeThenAdd(this, &PlayerCharacter::onFrenzyEnded);
    if (GameModule::fpsMode) hideBody();
}

void PlayerCharacter::hideBody() {
    eng::Transform* body = transform().find(BODY);
    if (!body) {
        eng::Log::warning("first person: the character has no '", BODY, "' to hide; it stays in view");
        return;
    }
    // A layer is per object, so every limb goes. What the hand holds is no part of the body and stays in view.
    const PlayerWeaponSelector* selector = weaponSelector.get();
    const eng::GameObject* mount = selector ? selector->weaponBone.get() : nullptr;
    // An explicit stack walks the tree below the body. Skipping the mount before its children are
    // pushed keeps everything under it visible too; without a mount the whole tree is hidden.
    std::vector<eng::Transform*> open{body};
    while (!open.empty()) {
        eng::Transform* t = open.back();
        open.pop_back();
        if (&t->gameObject() == mount) continue;
        t->gameObject().setLayer(layerNumber(GameLayer::Hidden));
        open.insert(open.end(), t->children().begin(), t->children().end());
    }
}

void PlayerCharacter::onDestroy() {
    // The weapon may still raise its event after this character is gone, so the subscription must
    // not outlive it.
    if (Weapon* weapon = currentWeapon.get()) weapon->AttackCompleted.remove(this, &PlayerCharacter::onAttackCompleted);
    eng::Tween::stopAll(&gameObject());
    Frenzy::FrenzyStarted.remove(this, &PlayerCharacter::onFrenzyStarted);
    Frenzy::FrenzyEnded.remove(this, &PlayerCharacter::onFrenzyEnded);
    PowerupSize::BonusSizeStarted.remove(this, &PlayerCharacter::onBonusSizeStarted);
    PowerupSize::BonusSizeEnded.remove(this, &PlayerCharacter::onBonusSizeEnded);
    // The pivot was created in awake by this character, so it is removed here as well.
    if (eng::GameObject* pivot = fpsHelperTransform.get()) eng::GameObject::destroy(pivot);
}

// Drives the first-person view each frame from the stick stored by MoveFps. The pivot holds the
// heading, and the character is turned to match it.
void PlayerCharacter::update() {
    eng::GameObject* pivot = fpsHelperTransform.get();
    if (!GameModule::fpsMode || !pivot) return;
    PlayerMovement* move = movement.get();
    eng::Transform& p = pivot->transform();
    // Follows the character before turning, so the look point below lies in the pivot's direction
    // from the character's current place.
    p.setPosition(transform().position());
    float turn = fpsTurnRate(joystick.x) * eng::Time::deltaTime();
    if (turn != 0.f) p.rotate({0.f, turn, 0.f}, false);
    if (!move) return;
    move->lookImmediatelyAt(transform().position() + p.forward() * 2.f);
    float y = std::isfinite(joystick.y) ? std::clamp(joystick.y, -1.f, 1.f) : 0.f;
    // Eases the magnitude and puts the sign back afterwards: a stick at -0.5 gives 0.75 and then
    // -0.75, a backward move at three quarters.
    float s = easeOutQuad(0.f, 1.f, std::fabs(y)) * (y < 0.f ? -1.f : 1.f);
    move->startMoving(transform().right() * s);
}

void PlayerCharacter::Move(eng::Vector3 direction) {
    if (PlayerMovement* move = movement.get()) move->startMoving(direction);
    // The direction is passed on at every call, but the walk clip starts only on the change from
    // standing. During an attack the flag stays as it was, so the first Move after the attack can
    // still start the clip.
    if (!moving && !attacking) {
        moving = true;
        if (PlayerAnimations* a = animations.get()) a->walk();
    }
}

void PlayerCharacter::Stop() {
    moving = false;
    if (PlayerMovement* move = movement.get()) move->stopMoving();
    // Clears the stored stick, or update() would start moving again on the next first-person
    // frame.
    joystick = {0.f, 0.f};
    // During an attack the swing clip is left to play; onAttackCompleted sees that moving is false
    // and goes to idle then.
    if (!attacking)
        if (PlayerAnimations* a = animations.get()) a->idle();
}

void PlayerCharacter::Look(eng::Vector3 rotation) {
    if (PlayerMovement* move = movement.get()) move->setRotation(rotation);
}

// Only stores the stick and starts the walk clip; update() does the turning and moving.
void PlayerCharacter::MoveFps(eng::Vector2 stick) {
    joystick = stick;
    if (!moving && !attacking) {
        moving = true;
        if (PlayerAnimations* a = animations.get()) a->walk();
    }
}

void PlayerCharacter::Attack(bool combo) {
    if (Frenzy::isInFrenzy()) return;
    attacking = true;
    toggleTrail(true);
    Weapon* weapon = currentWeapon.get();
    if (weapon) {
        if (combo)
            weapon->ComboAttack();
        else
            weapon->Attack();
    }
    // The weapon decides whether the player may move during its swing. onAttackCompleted lifts the
    // restriction.
    if (PlayerMovement* move = movement.get()) move->canMove = weapon ? weapon->allowMoment() : true;
    // Comes after the weapon has been told to attack, because the clip is read from the weapon's
    // current attack.
    if (PlayerAnimations* a = animations.get(); a && weapon) a->swingOnce(*weapon);
    attackEvent.raise();
}

void PlayerCharacter::walkOrIdle() {
    PlayerAnimations* a = animations.get();
    if (!a) return;
    if (moving)
        a->walk();
    else
        a->idle();
}

void PlayerCharacter::onAttackCompleted(bool hasQueuedAttacks) {
    // Done before the frenzy check, so a swing that finishes in a frenzy cannot leave the player
    // rooted.
    if (PlayerMovement* move = movement.get()) move->canMove = true;
    if (Frenzy::isInFrenzy()) {
        // The early return keeps the trail on and starts no queued combo; onFrenzyEnded puts the
        // trail and the clip back.
        if (Weapon* weapon = currentWeapon.get()) weapon->AbortAttack();
        return;
    }
    toggleTrail(false);
    attacking = false;
    if (hasQueuedAttacks)
        Attack(true);
    else
        walkOrIdle();
}

void PlayerCharacter::weaponButtonReleased() {
    if (Weapon* weapon = currentWeapon.get()) weapon->registerButtonReleased();
}

void PlayerCharacter::RemoveWeapon() {
    if (Weapon* weapon = currentWeapon.get()) {
        // Unsubscribed before the weapon goes, so a late completion from it cannot end an attack
        // of the next weapon.
        weapon->AttackCompleted.remove(this, &PlayerCharacter::onAttackCompleted);
        eng::GameObject::destroy(weapon);
    }
    attackButtonReleaseEvent.remove(this, &PlayerCharacter::weaponButtonReleased);
    currentWeapon.reset();
    trail.reset();
}

void PlayerCharacter::toggleTrail(bool on) {
    if (ToggleTrailRenderer* t = trail.get()) t->toggleTrailRenderer(on);
}

void PlayerCharacter::SetWeapon(const std::string& name) {
    // The old weapon goes first, so a name the selector cannot supply leaves the character
    // unarmed.
    RemoveWeapon();
    PlayerWeaponSelector* selector = weaponSelector.get();
    Weapon* weapon = selector ? selector->addWeapon(name) : nullptr;
    if (!weapon) return;
    weapon->BindDamagePointsToPlayer(transform());
    // The release reaches whichever weapon is mounted at the time.
    attackButtonReleaseEvent.removeThenAdd(this, &PlayerCharacter::weaponButtonReleased);
    // The new weapon itself: the old one is only marked for removal and would still be found among the children.
    currentWeapon = weapon;
    weapon->AttackCompleted.removeThenAdd(this, &PlayerCharacter::onAttackCompleted);
    trail = weapon->gameObject().getComponentInChildren<ToggleTrailRenderer>(true);
    if (PlayerAnimations* a = animations.get()) a->setWalkAnimationName(weapon->getWalkAnimationName());
    // Only the top tier draws weapon trails.
    int tier = TheDevice::performanceTier;
    if (tier == 1 || tier == 2) {
        // Destroys the trail's whole object, then empties the handle so that toggleTrail() does
        // nothing on these tiers.
        if (ToggleTrailRenderer* t = trail.get()) eng::GameObject::destroy(&t->gameObject());
        trail.reset();
    }
}

void PlayerCharacter::onFrenzyStarted() {
    toggleTrail(true);
    Weapon* weapon = currentWeapon.get();
    if (weapon) {
        weapon->enableFrenzyAttack(true);
        weapon->AbortAttack();
    }
    // Cleared here because an abort need not raise AttackCompleted; the minigun's does not. The
    // flag would otherwise still block the walk clip after the frenzy.
    attacking = false;
    if (PlayerMovement* move = movement.get()) {
        move->canMove = true;
        // Movement stays allowed, but rotation is locked until onFrenzyEnded.
        move->canRotate = false;
    }
}

void PlayerCharacter::onFrenzyEnded() {
    toggleTrail(false);
    if (Weapon* weapon = currentWeapon.get()) weapon->enableFrenzyAttack(false);
    if (PlayerMovement* move = movement.get()) move->canRotate = true;
    // Picks the clip from the moving flag, which Move and Stop kept up to date during the frenzy.
    walkOrIdle();
}

void PlayerCharacter::onBonusSizeStarted() {
    // Stops a running shrink first, or two tweens would set the scale at once. Growth then starts
    // from whatever size has been reached.
    eng::Tween::stopAll(&gameObject());
    eng::Tween::scaleTo(&gameObject(), {1.5f, 1.5f, 1.5f}, 1.f, sizeTweenOptions());
}

void PlayerCharacter::onBonusSizeEnded() {
    // The event can arrive when the character is already removed or inactive, and no tween should
    // start on it then.
    if (isRemoved() || !gameObject().activeInHierarchy()) return;
    eng::Tween::stopAll(&gameObject());
    eng::Tween::scaleTo(&gameObject(), {1.f, 1.f, 1.f}, 0.7f, sizeTweenOptions());
}

}  // namespace ruckmill
