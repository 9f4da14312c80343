// A weapon on the character's weapon bone: times its swings from the attack list (the hit at the hit frame,
// the end at the clip's end, both scaled by the swing speed), fires the swing's damage shape at the hit and
// queues one combo swing when pressed during a swing.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"
#include "round/Attack.h"

namespace ruckmill {

class FrenzyWeaponCollideAttack;
class PlayerSpeed;

class Weapon : public eng::Component {
public:
    static constexpr int NONE = -1;
    static constexpr const char* CLONE_SUFFIX = "(Clone)";

    eng::Event<bool> AttackCompleted;
    eng::Event<> attackEvent;
    float weaponSpeedModifier = 1.f;
    float weaponMovementSpeedModifier = 1.f;
    std::string overrideWalkAnimationName;
    std::vector<ruckmill::Attack> attacks;
    float attackSpeedModifier = 1.f;
    eng::Handle<PlayerSpeed> speedController;
    // Index into attacks of the swing in progress, or NONE.
    int currentAttack = NONE;
    std::vector<eng::Handle<eng::GameObject>> damagePoints;
    std::vector<int> attackQueue;
    int currentAttackIndex = 0;
    float timeToHit = 0.f;
    float attackWillEnd = 0.f;
    bool alreadyDestroyed = false;
    std::string weaponName;
    std::string weaponAudioName;
    float damageMultiplier = 1.f;
    eng::Handle<FrenzyWeaponCollideAttack> frenzyCollider;

    // The template name an instantiated object was made from.
    static std::string templateNameOf(const std::string& objectName);

    void awake() override;
    void start() override;
    void onDestroy() override;

    virtual void registerButtonReleased() {}
    virtual void BindDamagePointsToPlayer(eng::Transform& character);
    virtual void ComboAttack();
    virtual void Attack();
    virtual void AbortAttack();
    virtual const eng::AnimationClip* currentAnimation() const;

    bool allowMoment() const;
    const std::string& getWalkAnimationName() const { return overrideWalkAnimationName; }
    void enableFrenzyAttack(bool on);
    ruckmill::Attack* current();

protected:
    void applyAttack();
    // 1 / the swing speed, safe when a report of zero or worse arrives.
    float speedScale() const;
    void onAttackSpeed(float speed) { attackSpeedModifier = speed; }
    void onBonusSizeStarted() { damageMultiplier = 3.f; }
    void onBonusSizeEnded() { damageMultiplier = 1.f; }
    void abortFromRoundEnd() { AbortAttack(); }

private:
    eng::Routine hitRoutine(float delay);
    eng::Routine completionRoutine(float delay);
};

}  // namespace ruckmill
