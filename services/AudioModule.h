// Stand-in until the sound module is built: it answers the loading chain's sound request, always, since the
// chain has no time-out.
#pragma once

#include "core/bus/AbstractModule.h"

namespace ruckmill {

class AudioModule : public AbstractModule {
public:
    void handleEvent(const PEventPtr& thisEvent) override;
};

}  // namespace ruckmill
