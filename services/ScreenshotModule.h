// A screenshot request in the menu becomes the pair of events around a capture, once per menu visit.
// Nothing here captures an image: the events let other modules hide their overlays around one.
#pragma once

#include "core/bus/AbstractModule.h"

namespace ruckmill {

class ScreenshotModule : public AbstractModule {
public:
    static constexpr float SAVED_DELAY = 0.3f;

    bool screenshotAlreadyTakenThisMenuVisit = false;

    void handleEvent(const PEventPtr& thisEvent) override;
};

}  // namespace ruckmill
