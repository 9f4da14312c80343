// One frame of the platform's touches as the UI's touch tables take them: the touch screen's list with
// deltas scaled to the frame, or the mouse as finger 0 where there is no touch screen.
#pragma once

#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "ui/touch/TouchTypes.h"

namespace ruckmill {

// `add(position, delta, fingerId, phase)` is called for each touch in the platform's order.
template <typename Add>
void readPlatformTouches(eng::Vector2& mouseOldPos, Add&& add) {
    if (eng::Input::touchSupported()) {
        float frame = eng::Time::deltaTime();
        for (int i = 0; i < eng::Input::touchCount(); ++i) {
            const eng::Touch& t = eng::Input::getTouch(i);
            // Deltas are per frame: a touch that last changed longer ago is scaled down to this frame.
            eng::Vector2 delta = t.deltaTime != 0.f ? t.deltaPosition * (frame / t.deltaTime) : t.deltaPosition;
            add(t.position, delta, t.fingerId, static_cast<TouchPhase>(static_cast<int>(t.phase)));
        }
        return;
    }
    eng::Vector2 mouse = eng::Input::mousePosition();
    if (eng::Input::getMouseButtonDown(0))
        add(mouse, eng::Vector2{}, 0, TouchPhase::Began);
    else if (eng::Input::getMouseButtonUp(0))
        add(mouse, mouse - mouseOldPos, 0, TouchPhase::Ended);
    else if (eng::Input::getMouseButton(0)) {
        eng::Vector2 d = mouse - mouseOldPos;
        add(mouse, d, 0, d == eng::Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved);
    }
    mouseOldPos = mouse;
}

}  // namespace ruckmill
