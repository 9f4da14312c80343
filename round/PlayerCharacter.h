// The player's character: takes the on-screen controller's calls (move, look, first-person stick, attack),
// turns itself in first person, mounts the weapon and reacts to frenzy and the double-size power-up.
#pragma once

#include <string>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"
#include "ui/controller/ControlledCharacter.h"

namespace ruckmill {

class PlayerAnimations;
class PlayerMovement;
class PlayerWeaponSelector;
class ToggleTrailRenderer;
class Weapon;

class PlayerCharacter : public ControlledCharacter {
public:
    static constexpr float DEAD_ZONE = 0.2f;
    static constexpr const char* SIZE_TWEEN = "sizeTween";
    static constexpr const char* FPS_HELPER = "rotationHelperFps";
    static constexpr const char* BODY = "Model/Body";

    eng::Event<> attackEvent;
    eng::Event<> attackButtonReleaseEvent;
    eng::Handle<PlayerAnimations> animations;
    eng::Handle<PlayerMovement> movement;
    eng::Handle<Weapon> currentWeapon;
    eng::Handle<PlayerWeaponSelector> weaponSelector;
    bool attacking = false;
    bool moving = false;
    eng::Handle<eng::GameObject> fpsHelperTransform;
    float fpsRotateMultiplier = 370.f;
    eng::Vector2 joystick;
    // The mounted weapon's trail switch; none on tiers 1 and 2 and for weapons without a trail.
    eng::Handle<ToggleTrailRenderer> trail;

    static float easeInQuart(float start, float end, float value) {
        return (end - start) * value * value * value * value + start;
    }
    static float easeOutQuad(float start, float end, float value) {
        return start - (end - start) * value * (value - 2.f);
    }
    static float easeInQuad(float start, float end, float value) { return (end - start) * value * value + start; }
    // Degrees per second of first-person turning for a stick x, after the dead zone.
    float fpsTurnRate(float x) const;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The on-screen controller steers through these (tests record them on a subclass).
    void Move(eng::Vector3 direction) override;
    void Stop() override;
    void Look(eng::Vector3 rotation) override;
    void MoveFps(eng::Vector2 stick) override;
    void Attack() override { Attack(false); }
    void Attack(bool combo);
    void release() override { attackButtonReleaseEvent.raise(); }
    void onAttackCompleted(bool hasQueuedAttacks);
    void SetWeapon(const std::string& name);
    void RemoveWeapon();
    void toggleTrail(bool on);

private:
    // First person: the camera sits inside the head, so the figure goes to the hidden layer.
    void hideBody();
    void onFrenzyStarted();
    void onFrenzyEnded();
    void onBonusSizeStarted();
    void onBonusSizeEnded();
    void walkOrIdle();
    void weaponButtonReleased();
};

}  // namespace ruckmill
