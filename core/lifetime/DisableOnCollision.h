// A piece that stops taking part once something hits it: its collider and its look are switched off.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class DisableOnCollision : public eng::Component {
public:
    // Bound by content to a hit; either part may be missing.
    void disableOnCollision();
    const eng::MessageTable* messageTable() const override;
};

}  // namespace ruckmill
