// Two touches a desktop player drives with keys, so steering and attacking work at once: while arrows or W A S D
// are held, a finger rests on the steering point and leans the held way; Space holds a finger on the attack point.
#pragma once

#include "platform/math/Vector.h"

namespace eng {

class InputSystem;

class KeyboardFingers {
public:
    bool enabled = true;
    Vector2 steerRest{160, 160};
    float steerReach = 90.f;  // pixels from the rest point while a direction is held
    Vector2 attackPoint{1120, 160};

    // Reads the keys held this frame and queues the fingers' presses, moves and releases.
    void update(InputSystem& input);
    void cancel() { steerDown_ = attackDown_ = false; }

private:
    Vector2 steerAt_;
    bool steerDown_ = false;
    bool attackDown_ = false;
};

}  // namespace eng
