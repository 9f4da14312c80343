// One touch of the frame: finger id, position in pixels from the bottom left, delta, own time step and phase.
#pragma once

#include "platform/math/Vector.h"

namespace eng {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the frame before
    float deltaTime = 0.f;  // seconds since this touch last changed
    TouchPhase phase = TouchPhase::Began;
};

// Finger ids: the mouse pointer, then touch-screen fingers, then the keyboard's two fingers.
constexpr int POINTER_FINGER = 0;
constexpr int FIRST_SCREEN_FINGER = 1;
constexpr int KEYBOARD_STEER_FINGER = 100;
constexpr int KEYBOARD_ATTACK_FINGER = 101;
constexpr int MAX_TOUCHES = 10;

}  // namespace eng
