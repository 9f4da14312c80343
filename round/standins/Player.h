// Stand-in until the round module lands: one player of the round and its character.
#pragma once

#include "platform/scene/GameObject.h"

namespace ruckmill {

struct Player {
    int playerIndex = -1;
    bool plays = false;
    eng::Handle<eng::GameObject> character;
};

}  // namespace ruckmill
