// The touch table's record, the touch events widgets receive, and the 3D dispatch payload.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Message.h"

namespace ruckmill {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

enum class TouchEventType : int { press = 0, release = 1, releaseOutside = 2, rollIn = 3, rollOut = 4, move = 5 };

struct TouchStruct {
    int fingerId = 0;
    eng::Vector2 position;       // screen pixels from the bottom left
    eng::Vector2 deltaPosition;  // pixels this frame
    TouchPhase phase = TouchPhase::Began;
    bool wasConsumed = false;
};

// Travels with the 3D UI's "handleTouch" messages.
struct TouchDataObject : eng::MessagePayload {
    TouchEventType touchEventType;
    bool startedInside;
    bool isInside;
    int touchId;
    TouchDataObject(TouchEventType t, bool started, bool inside, int id)
        : touchEventType(t), startedInside(started), isInside(inside), touchId(id) {}
};

}  // namespace ruckmill
