// On the "destroy" message of a popup tree: moves the tree's root to where this object is.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class MoveRootToChildsPosition : public eng::Component {
public:
    const eng::MessageTable* messageTable() const override;
    void destroy();
};

}  // namespace ruckmill
