// A development helper: while key A goes down, turns its object by the local rotation of `test`.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class RotationTest : public eng::Component {
public:
    eng::Handle<eng::GameObject> test;

    void update() override;
};

}  // namespace ruckmill
