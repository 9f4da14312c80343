// The character's clips: idle and walk loop, swings play once, the whirlwind loops through a frenzy; the
// swing clips follow the attack speed and the others the movement speed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

// Declares the component that plays the character's clips and keeps two lists of clip names, one
// per speed source. Start fills the lists from the clips the animation really has, and the event
// handlers then set speeds by name. Movement speed and size are stored as separate factors, so
// either can change without losing the other.
class PlayerSpeed;
class Weapon;

class PlayerAnimations : public eng::Component {
public:
    // A clip missing from this list follows movement speed instead of attack speed, so a new swing
    // has to be added here, and the array size with it.
    static constexpr std::array<const char*, 19> ATTACK_ANIMATION_LIST = {
        "Swing1",  "Swing2",    "Swing3",      "Baseball1",      "Baseball2",     "Baseball3", "Hammer1",
        "Hammer2", "Hammer3",   "Lightblade1", "Lightblade2",    "Lightblade3",   "Axe1",      "Axe2",
        "Axe3",    "chainsaw1", "MiniGun1",    "ShotgunAttack1", "ShotgunAttack2"};
    static constexpr const char* IDLE = "Idle";
    static constexpr const char* WALK_FORWARD = "WalkForward";
    static constexpr const char* WHIRLWIND = "Whirlwind";
    // PlayerCharacter grows to 1.5 times its size, and 1.5 * 0.6667 is about 1, so the longer
    // stride is offset by slower clips.
    static constexpr float DOUBLE_SIZE_SPEED = 0.6667f;
    enum class AnimationListSelection : int { All = 0, AttackOnly = 1, SpeedOnly = 2 };

    // May stay empty; animation() then searches the children.
    eng::Handle<eng::GameObject> animatedMesh;
    std::string walkAnimationName = IDLE;
    eng::Handle<PlayerSpeed> speedControl;
    // The clip fadeToIdleState() goes to, which is the walk clip while moving, despite the name.
    std::string IdleAnimationState = IDLE;
    bool frenzy = false;
    bool isSwinging = false;
    float sizeMultiplier = 1.f;
    float speedModifier = 1.f;
    std::vector<std::string> speedOnlyStates;
    std::vector<std::string> attackOnlyStates;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void walk();
    void idle();
    void swingOnce(Weapon& weapon);
    void setWalkAnimationName(const std::string& name);
    eng::Animation* animation() const;

private:
    void fadeToIdleState();
    void setSpeeds(const std::vector<std::string>& states, float speed);
    void onAttackSpeed(float v);
    void onMovementSpeed(float v);
    void onBonusSizeStarted();
    void onBonusSizeEnded();
    void onFrenzyStarted();
    // The flag must be cleared before PlayerCharacter handles the same event and asks for walk or
    // idle, or that request is dropped.
    void onFrenzyEnded() { frenzy = false; }
};

}  // namespace ruckmill
