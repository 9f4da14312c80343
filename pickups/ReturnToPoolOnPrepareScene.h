// Gives a lent break piece back when a new round is set up (the scene message "OnPrepareScene").
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class ReturnToPoolOnPrepareScene : public eng::Component {
public:
    const eng::MessageTable* messageTable() const override;
    void OnPrepareScene();
};

}  // namespace ruckmill
