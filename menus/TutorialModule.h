// The tutorial module, so far only its round counter: every round entered adds one to "RoundCount"; the
// very first round goes into the tutorial, every other one into the countdown. The lesson comes later.
#pragma once

#include "core/bus/AbstractModule.h"

namespace ruckmill {

class TutorialModule : public AbstractModule {
public:
    void handleEvent(const PEventPtr& thisEvent) override;
};

}  // namespace ruckmill
