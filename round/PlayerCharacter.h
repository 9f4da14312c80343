// Stand-in until the character is built: the steering and attack calls the on-screen controller makes.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class PlayerCharacter : public eng::Component {
public:
    virtual void Move(eng::Vector3 /*direction*/) {}
    virtual void Look(eng::Vector3 /*rotation*/) {}
    virtual void MoveFps(eng::Vector2 /*joystick*/) {}
    virtual void Stop() {}
    virtual void Attack() {}
    virtual void release() {}
};

}  // namespace ruckmill
