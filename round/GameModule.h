// Stand-in until the round module is built: it answers the loading chain's two requests and nothing else.
#pragma once

#include "core/bus/AbstractModule.h"

namespace ruckmill {

class GameModule : public AbstractModule {
public:
    void handleEvent(const PEventPtr& thisEvent) override;

    // A first-person round: the stick walks the character instead of turning it.
    static inline bool fpsMode = false;
};

}  // namespace ruckmill
