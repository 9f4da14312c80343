// The component that keeps a built prop's type.
#pragma once

#include "core/PropType.h"
#include "platform/scene/Component.h"

namespace ruckmill {

// A built prop keeps its type for the tutorial.
class PropTypeComponent : public eng::Component {
public:
    PropType myType = PropType::Computer;
};

}  // namespace ruckmill
