// Stops the 2D UI from drawing: every sprite-engine mesh of the scene is switched off before its first frame.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class DisableUI : public eng::Component {
public:
    static constexpr const char* SPRITE_ENGINE_OBJECT = "FSpriteEngine";
    void start() override;
};

}  // namespace ruckmill
