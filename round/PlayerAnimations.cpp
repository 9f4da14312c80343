/*
 * Chooses which clip the character plays and how fast the clips run. Awake subscribes to frenzy,
 * speed and size events, and start sorts the clip names into two lists that the speed handlers
 * later walk through. Walk and idle requests are remembered and then faded in, unless a frenzy or
 * swing holds them back. Movement clips run at the product of movement speed and size factor,
 * while swing clips follow attack speed alone.
 */
#include "round/PlayerAnimations.h"

#include <algorithm>

#include "pickups/Powerups.h"
#include "platform/os/Log.h"
#include "round/Frenzy.h"
#include "round/PlayerSpeed.h"
#include "round/Weapon.h"

namespace ruckmill {

void PlayerAnimations::awake() {
    Frenzy::FrenzyStarted.removeThenAdd(this, &PlayerAnimations::onFrenzyStarted);
    Frenzy::FrenzyEnded.removeThenAdd(this, &PlayerAnimations::onFrenzyEnded);
    speedControl = getComponent<PlayerSpeed>();
    // These two events belong to the PlayerSpeed component itself, so onDestroy can unsubscribe
    // only while that component still exists.
    if (PlayerSpeed* speed = speedControl.get()) {
        speed->attackAnimationSpeedChange.removeThenAdd(this, &PlayerAnimations::onAttackSpeed);
        speed->movementAnimationSpeedChange.removeThenAdd(this, &PlayerAnimations::onMovementSpeed);
    }
    PowerupSize::BonusSizeStarted.removeThenAdd(this, &PlayerAnimations::onBonusSizeStarted);
    PowerupSize::BonusSizeEnded.removeThenAdd(this, &PlayerAnimations::onBonusSizeEnded);
}

void PlayerAnimations::onDestroy() {
    Frenzy::FrenzyStarted.remove(this, &PlayerAnimations::onFrenzyStarted);
    Frenzy::FrenzyEnded.remove(this, &PlayerAnimations::onFrenzyEnded);
    if (PlayerSpeed* speed = speedControl.get()) {
        speed->attackAnimationSpeedChange.remove(this, &PlayerAnimations::onAttackSpeed);
        speed->movementAnimationSpeedChange.remove(this, &PlayerAnimations::onMovementSpeed);
    }
    PowerupSize::BonusSizeStarted.remove(this, &PlayerAnimations::onBonusSizeStarted);
    PowerupSize::BonusSizeEnded.remove(this, &PlayerAnimations::onBonusSizeEnded);
}

// Looked up on each call, so a mesh assigned later is picked up. An assigned mesh without an
// animation gives null rather than falling back to the children.
eng::Animation* PlayerAnimations::animation() const {
    if (eng::GameObject* mesh = animatedMesh.get()) return mesh->getComponent<eng::Animation>();
    return gameObject().getComponentInChildren<eng::Animation>(true);
}

void PlayerAnimations::start() {
    eng::Animation* anim = animation();
    // Sent before the animation check, so the weapon message goes out for a character without
    // clips too.
    gameObject().broadcastMessage("enableWeapon", false);
    if (!anim) {
        eng::Log::warning("PlayerAnimations: the character has no animation");
        return;
    }
    // Once is set for everything first, and the loop below then makes exceptions; the reverse
    // order would undo them.
    anim->setWrapMode(eng::WrapMode::Once);
    for (const std::string& name : {std::string(IDLE), walkAnimationName, std::string(WHIRLWIND),
                                    std::string("MiniGun1"), std::string("chainsaw1")})
        if (eng::AnimationState* s = anim->state(name)) s->setWrapMode(eng::WrapMode::Loop);
    // Cleared first, so a repeated start does not list names twice.
    speedOnlyStates.clear();
    attackOnlyStates.clear();
    for (int i = 0; i < anim->stateCount(); ++i) {
        const std::string& name = anim->stateAt(i).name();
        // Idle goes into neither list, so it keeps its own speed whatever the attack and movement
        // speeds are.
        if (name == IDLE) continue;
        bool swing =
            std::find(ATTACK_ANIMATION_LIST.begin(), ATTACK_ANIMATION_LIST.end(), name) != ATTACK_ANIMATION_LIST.end();
        (swing ? attackOnlyStates : speedOnlyStates).push_back(name);
    }
}

// An empty name falls back to the plain forward walk. The clip now playing is left alone; the next
// walk() uses the new name.
void PlayerAnimations::setWalkAnimationName(const std::string& name) {
    walkAnimationName = name.empty() ? WALK_FORWARD : name;
    if (eng::Animation* anim = animation())
        if (eng::AnimationState* s = anim->state(walkAnimationName)) s->setWrapMode(eng::WrapMode::Loop);
}

void PlayerAnimations::fadeToIdleState() {
    // The requested state is already stored by walk() or idle(), but a refused fade is not
    // retried; the caller has to ask again.
    if (frenzy || isSwinging) return;
    if (eng::Animation* anim = animation()) anim->crossFade(IdleAnimationState);
}

void PlayerAnimations::walk() {
    IdleAnimationState = walkAnimationName;
    fadeToIdleState();
}

void PlayerAnimations::idle() {
    IdleAnimationState = IDLE;
    fadeToIdleState();
}

// The clip's name comes from the weapon's current attack, so the weapon must have chosen its
// attack before this call.
void PlayerAnimations::swingOnce(Weapon& weapon) {
    const eng::AnimationClip* clip = weapon.currentAnimation();
    if (!clip) {
        eng::Log::info("no animation");
        return;
    }
    if (eng::Animation* anim = animation()) anim->play(clip->name(), false);
}

void PlayerAnimations::setSpeeds(const std::vector<std::string>& states, float speed) {
    eng::Animation* anim = animation();
    if (!anim) return;
    for (const std::string& name : states)
        if (eng::AnimationState* s = anim->state(name)) s->setSpeed(speed);
}

void PlayerAnimations::onAttackSpeed(float v) { setSpeeds(attackOnlyStates, v); }

void PlayerAnimations::onMovementSpeed(float v) {
    // Stored so that a size change can recompute the product: a speed of 1.5 runs at about 1.0
    // while the character is doubled, and at 1.5 again afterwards.
    speedModifier = v;
    setSpeeds(speedOnlyStates, sizeMultiplier * v);
}

void PlayerAnimations::onBonusSizeStarted() {
    sizeMultiplier = DOUBLE_SIZE_SPEED;
    setSpeeds(speedOnlyStates, speedModifier * DOUBLE_SIZE_SPEED);
}

void PlayerAnimations::onBonusSizeEnded() {
    // Reset as well as applied, or the next movement speed change would slow the clips again.
    sizeMultiplier = 1.f;
    setSpeeds(speedOnlyStates, speedModifier);
}

void PlayerAnimations::onFrenzyStarted() {
    // From here on walk and idle requests no longer fade in, so they cannot cut off the whirlwind.
    frenzy = true;
    if (eng::Animation* anim = animation()) anim->play(WHIRLWIND);
}

}  // namespace ruckmill
