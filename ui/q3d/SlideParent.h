// A parent of sliding cards, scaled to the UI's scale before its first frame.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class SlideParent : public eng::Component {
public:
    void start() override;
    void updateDelta(float /*delta*/) {}
    eng::Vector3 offset;
};

}  // namespace ruckmill
