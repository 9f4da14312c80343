#include "services/AdServiceDesktopBreak.h"

#include "core/ads/VemoraAdManager.h"
#include "platform/os/Log.h"
#include "services/RewardedBreak.h"
#include "ui/q2d/Q2D.h"

namespace ruckmill {

void AdServiceDesktopBreak::init() {
    ++initCount_;
    eng::Log::info("advertisements: the desktop's rewarded break stands in for the network");
}

bool AdServiceDesktopBreak::hasAdReady(AdPlacement /*placement*/) {
    // The card is drawn with the screen toolkit, which exists once the loading chain has run.
    return Q2D::spriteEngine() && Q2D::entityEngine() && Q2D::fontEngine() && !RewardedBreak::current();
}

void AdServiceDesktopBreak::showAd(AdPlacement placement) {
    if (!hasAdReady(placement)) {
        VemoraAdManager::reportViewEnded(placement, AdViewEnd::Failed);
        return;
    }
    RewardedBreak::open(placement);
}

}  // namespace ruckmill
