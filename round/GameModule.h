// Stand-in until the round module is built: it answers the loading chain's two requests and nothing else.
#pragma once

#include "core/bus/AbstractModule.h"

namespace ruckmill {

class GameModule : public AbstractModule {
public:
    void handleEvent(const PEventPtr& thisEvent) override;
};

}  // namespace ruckmill
