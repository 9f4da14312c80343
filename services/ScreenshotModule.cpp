/*
 * Answers the first trigger since the last EnterMenu with PreScreenShotEffects at once and
 * ScreenShotSaved 0.3 seconds later; further triggers are dropped until the menu is entered again.
 */
#include "services/ScreenshotModule.h"

#include <memory>

#include "core/Hubward.h"

namespace ruckmill {

void ScreenshotModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterMenu:
            screenshotAlreadyTakenThisMenuVisit = false;
            break;
        case PEvent::ScreenShotTrigger:
            if (screenshotAlreadyTakenThisMenuVisit) break;
            // Set before dispatching, so a trigger raised by a listener of the first event is
            // ignored too.
            screenshotAlreadyTakenThisMenuVisit = true;
            Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::PreScreenShotEffects));
            dispatchDelayedEvent(SAVED_DELAY, std::make_shared<PEventObject>(PEvent::ScreenShotSaved));
            break;
        default:
            break;
    }
}

}  // namespace ruckmill
