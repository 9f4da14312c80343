// The nuke hammer's burst: the two nuke emitters go off where it appears.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class NukeHammerExplosion : public eng::Component {
public:
    void start() override;
};

}  // namespace ruckmill
