// Where the character's hat goes: its head.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class PlayerCharacterAccessory : public eng::Component {
public:
    eng::Handle<eng::GameObject> headObject;
};

}  // namespace ruckmill
