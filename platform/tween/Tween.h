// Object tweens for game code: values, position, rotation and scale, shakes and punches, stopped by name or
// by object. Calls go to the running engine's tween runner.
#pragma once

#include <string_view>

#include "platform/math/Math.h"
#include "platform/tween/TweenOptions.h"

namespace eng {

class GameObject;

class Tween {
public:
    // A value from `from` to `to`, reported through options.onUpdate; the object receives the messages.
    static bool valueTo(GameObject* object, float from, float to, float duration, const TweenOptions& options = {});
    // From the local pose the object has when the tween starts (after its delay).
    static bool moveTo(GameObject* object, Vector3 localPosition, float duration, const TweenOptions& options = {});
    // Each angle turns the short way (at most 180 degrees).
    static bool rotateTo(GameObject* object, Vector3 localEulerDegrees, float duration,
                         const TweenOptions& options = {});
    static bool scaleTo(GameObject* object, Vector3 localScale, float duration, const TweenOptions& options = {});
    // Random offsets within the amount, fading to nothing; the object ends where it rests.
    static bool shakePosition(GameObject* object, Vector3 amount, float duration, const TweenOptions& options = {});
    static bool shakeRotation(GameObject* object, Vector3 degrees, float duration, const TweenOptions& options = {});
    // A kick by the amount that rings back to rest.
    static bool punchPosition(GameObject* object, Vector3 amount, float duration, const TweenOptions& options = {});
    static bool punchScale(GameObject* object, Vector3 amount, float duration, const TweenOptions& options = {});

    static int stopByName(std::string_view name);
    static int stopAll(GameObject* object);
    static bool isRunning(std::string_view name);
    static int countOf(const GameObject* object);
};

}  // namespace eng
