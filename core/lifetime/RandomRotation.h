// Gives an object random local angles (0 to 360 degrees) on the chosen axes before its first frame.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class RandomRotation : public eng::Component {
public:
    eng::Handle<eng::GameObject> m_spriteObject;  // its own object when unset
    bool rotateX = false;
    bool rotateY = false;
    bool rotateZ = false;

    void start() override;
};

}  // namespace ruckmill
