// Destroys its object when a new round is set up (the scene message "OnPrepareScene").
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class DestroyOnPrepareScene : public eng::Component {
public:
    const eng::MessageTable* messageTable() const override;
    void OnPrepareScene();
};

}  // namespace ruckmill
