// One player of the round: its character and whether its controls are on. The game has one.
#pragma once

#include "platform/scene/GameObject.h"

namespace ruckmill {

struct Player {
    int playerIndex = -1;
    bool plays = false;
    // Stand-in until the on-screen controller exists: whether the controls are on.
    bool controllerGroup = false;
    eng::Handle<eng::GameObject> character;
};

}  // namespace ruckmill
