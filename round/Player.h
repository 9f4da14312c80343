// One player of the round: its character and whether its controls are on. The game has one.
#pragma once

#include <memory>

#include "platform/scene/GameObject.h"
#include "ui/controller/ControllerGroup.h"

namespace ruckmill {

struct Player {
    int playerIndex = -1;
    bool plays = false;
    // The on-screen controls while they are on.
    std::unique_ptr<ControllerGroup> controllerGroup;
    eng::Handle<eng::GameObject> character;
};

}  // namespace ruckmill
