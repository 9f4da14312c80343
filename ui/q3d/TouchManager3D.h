// The 3D UI's touch table: every frame the touches are refilled and each one is ray cast from the 3D UI
// camera onto the UI layer; the object hit receives "handleTouch" messages. A touch binds to the object it
// pressed (or slid onto) for as long as its finger stays down: the binding belongs to the finger, so a
// finger that lands on empty space never completes another finger's tap.
#pragma once

#include <array>
#include <cstdint>

#include "platform/math/Vector.h"
#include "platform/scene/GameObject.h"
#include "ui/touch/TouchTypes.h"

namespace ruckmill {

struct TouchDataStruct {
    int fingerId = 0;
    eng::Vector2 position;
    eng::Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    bool wasConsumed = false;
    eng::Handle<eng::GameObject> touchedObject;
    bool touchStartedInsideObject = false;
    bool touchIsInsideObject = false;
};

class TouchManager3D {
public:
    static constexpr int MAX_TOUCHES = 10;
    static constexpr float RAY_LENGTH = 5000.f;

    static inline std::array<TouchDataStruct, MAX_TOUCHES> touches{};
    static inline int touchAmount = 0;
    static inline eng::Vector2 mouseOldPos{};
    static inline uint32_t uiLayerMask = 0;

    static void update();
    static void updateTouchAmount();
    static void updateTouches();
    static void addTouch(eng::Vector2 position, eng::Vector2 deltaPosition, int fingerId, TouchPhase phase);
    static int getFreeTouchId() { return touchAmount < MAX_TOUCHES ? touchAmount : -1; }
    static int getFirstTouchId(TouchPhase phase);
    static int getTouchIdWithFingerId(int fingerId);
    // Forgets every binding (a new run or a test starts from nothing).
    static void reset();

private:
    static void send(eng::GameObject* object, TouchEventType type, bool started, bool inside, int slot);
    static eng::GameObject* hitAt(eng::Vector2 screen);
};

}  // namespace ruckmill
