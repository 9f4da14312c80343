/*
 * Turns held keys into two synthetic contacts on the input system. Each update works out which
 * fingers are wanted, compares that with the two down flags and queues a press, move or release
 * only on a difference, so a key held over many frames presses once.
 */
#include "platform/input/KeyboardFingers.h"

#include "platform/input/InputSystem.h"
#include "platform/input/Touch.h"

namespace eng {

void KeyboardFingers::update(InputSystem& in) {
    bool wantSteer = false, wantAttack = false;
    Vector2 dir;
    // When disabled, both wants stay false, so a finger that is still down is released below.
    if (enabled) {
        auto held = [&](Key a, Key b) { return in.rawKey(a) || in.rawKey(b); };
        dir.x = (held(Key::Right, Key::D) ? 1.f : 0.f) - (held(Key::Left, Key::A) ? 1.f : 0.f);
        dir.y = (held(Key::Up, Key::W) ? 1.f : 0.f) - (held(Key::Down, Key::S) ? 1.f : 0.f);
        wantSteer = dir.sqrMagnitude() > 0.f;
        wantAttack = in.rawKey(Key::Space);
    }
    if (wantSteer) {
        if (!steerDown_) {
            steerDown_ = true;
            steerAt_ = steerRest;
            in.pressContact(KEYBOARD_STEER_FINGER, steerRest);
        }
        // Normalizing gives diagonals the same reach: Right and Up make (1, 1), which at a reach
        // of 90 leans about 63.6 pixels along each axis.
        Vector2 target = steerRest + dir.normalized() * steerReach;
        if (!(target == steerAt_)) {
            steerAt_ = target;
            in.moveContact(KEYBOARD_STEER_FINGER, target);
        }
    } else if (steerDown_) {
        steerDown_ = false;
        in.releaseContact(KEYBOARD_STEER_FINGER, steerAt_);
    }
    if (wantAttack && !attackDown_) {
        attackDown_ = true;
        in.pressContact(KEYBOARD_ATTACK_FINGER, attackPoint);
    } else if (!wantAttack && attackDown_) {
        attackDown_ = false;
        in.releaseContact(KEYBOARD_ATTACK_FINGER, attackPoint);
    }
}

}  // namespace eng
