// The base of the reusable effects the one-shot library keeps and replays on request.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class VisualEffect : public eng::Component {
public:
    virtual void Activate(eng::Vector3 /*position*/) {}
    // The same after `delay` seconds of running game; the library reaches the delayed form through the base,
    // since the effects that have one live with the round.
    virtual void Activate(eng::Vector3 /*position*/, float /*delay*/) {}
};

}  // namespace ruckmill
