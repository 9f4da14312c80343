// What a tween may be given besides its target and duration: a name, easing, delay, real time and callbacks.
#pragma once

#include <string>

#include "platform/scene/Message.h"
#include "platform/scene/Object.h"
#include "platform/tween/Easing.h"

namespace eng {

class GameObject;

struct TweenOptions {
    std::string name{};             // for stopping by name; may be shared by several tweens
    Ease ease = Ease::EaseOutExpo;  // shakes and punches use their own curves
    float delay = 0.f;              // seconds before the tween starts (and reads its start value)
    bool ignoreTimeScale = false;   // count real seconds instead of game seconds
    std::string onUpdate{};         // message sent each step with the current value (float or vector)
    std::string onComplete{};       // message sent once at the end with onCompleteArg
    MessageArg onCompleteArg{};
    Handle<GameObject> callbackTarget{};  // receives the messages; the tweened object when empty
};

}  // namespace eng
