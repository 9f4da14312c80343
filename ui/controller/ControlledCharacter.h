// The character as the on-screen controller steers it: the round's character implements these, so the
// controller needs nothing of the round.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class ControlledCharacter : public eng::Component {
public:
    virtual void Move(eng::Vector3 direction) = 0;
    virtual void Stop() = 0;
    virtual void Look(eng::Vector3 rotation) = 0;
    virtual void MoveFps(eng::Vector2 stick) = 0;
    virtual void Attack() = 0;
    virtual void release() = 0;
};

}  // namespace ruckmill
