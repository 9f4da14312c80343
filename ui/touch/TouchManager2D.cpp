/*
 * Rebuilds a shared table of touches on each update and answers hit and phase queries from it.
 * Live entries fill the indices below touchAmount without gaps, and the queries look no further.
 * An index holds only until the next rebuild, so a touch is followed across frames by its
 * fingerId.
 */
#include "ui/touch/TouchManager2D.h"

#include <cmath>

#include "ui/touch/PlatformTouches.h"

namespace ruckmill {

void TouchManager2D::update() {
    // Zeroing the count is enough to empty the table: older entries stay in the array but lie
    // beyond the range the queries accept.
    touchAmount = 0;
    readPlatformTouches(mouseOldPos, [](eng::Vector2 p, eng::Vector2 d, int finger, TouchPhase phase) {
        addTouch(p, d, finger, phase);
    });
}

void TouchManager2D::addTouch(eng::Vector2 pos, eng::Vector2 deltaPos, int fingerId, TouchPhase phase) {
    int id = getFreeTouchId();
    if (id < 0) return;  // beyond the tenth
    // The fresh record also resets wasConsumed, so no touch enters the table already consumed.
    touches[id] = TouchStruct{fingerId, pos, deltaPos, phase, false};
    ++touchAmount;
}

bool TouchManager2D::isTouchInside(int touchId, eng::Vector2 position, float radius) {
    if (touchId < 0 || touchId >= touchAmount) return false;
    return (touches[touchId].position - position).magnitude() < radius;
}

// The position is the box's centre: at (100, 50) with dimensions (40, 20), x must lie strictly
// between 80 and 120.
bool TouchManager2D::isTouchInside(int touchId, eng::Vector2 position, eng::Vector2 dimensions) {
    if (touchId < 0 || touchId >= touchAmount) return false;
    eng::Vector2 d = touches[touchId].position - position;
    return std::fabs(d.x) < dimensions.x / 2.f && std::fabs(d.y) < dimensions.y / 2.f;
}

int TouchManager2D::getFirstTouchId(TouchPhase phase) {
    for (int i = 0; i < touchAmount; ++i)
        if (touches[i].phase == phase) return i;
    return -1;
}

int TouchManager2D::getTouchIdWithFingerId(int fingerId) {
    for (int i = 0; i < touchAmount; ++i)
        if (touches[i].fingerId == fingerId) return i;
    return -1;
}

// Here x and y are the box's lower corner, not its centre.
bool TouchManager2D::isAnyTouchInsideWithPhase(TouchPhase phase, float x, float y, float width, float height) {
    for (int i = 0; i < touchAmount; ++i) {
        const auto& t = touches[i];
        if (t.phase == phase && t.position.x > x && t.position.x < x + width && t.position.y > y &&
            t.position.y < y + height)
            return true;
    }
    return false;
}

bool TouchManager2D::isAnyTouchInsideWithPhase(TouchPhase phase, float x, float y, float radius) {
    for (int i = 0; i < touchAmount; ++i)
        if (touches[i].phase == phase && isTouchInside(i, {x, y}, radius)) return true;
    return false;
}

}  // namespace ruckmill
