// The per-frame table of up to ten touches that the 2D entity engine dispatches from.
#pragma once

#include <array>

#include "ui/touch/TouchTypes.h"

namespace ruckmill {

class TouchManager2D {
public:
    static constexpr int MAX_TOUCHES = 10;

    static inline std::array<TouchStruct, MAX_TOUCHES> touches{};
    static inline int touchAmount = 0;
    static inline eng::Vector2 mouseOldPos{};

    // Refills the table from the platform's touches, or from the mouse where there is no touch screen.
    static void update();
    static void addTouch(eng::Vector2 pos, eng::Vector2 deltaPos, int fingerId, TouchPhase phase);
    static int getFreeTouchId() { return touchAmount < MAX_TOUCHES ? touchAmount : -1; }
    static bool isTouchInside(int touchId, eng::Vector2 position, float radius);
    static bool isTouchInside(int touchId, eng::Vector2 position, eng::Vector2 dimensions);
    static int getFirstTouchId(TouchPhase phase);
    static int getTouchIdWithFingerId(int fingerId);
    static bool isAnyTouchInsideWithPhase(TouchPhase phase, float x, float y, float width, float height);
    static bool isAnyTouchInsideWithPhase(TouchPhase phase, float x, float y, float radius);
};

}  // namespace ruckmill
