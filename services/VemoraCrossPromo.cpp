/*
 * Adapts the provider component to the manager's interface: readiness and caching are passed on
 * without regard to placement, and a view is started here and reported when its screen closes.
 * Before init there is no provider, so hasAdReady is false, cacheAd does nothing and showAd
 * reports a failed view.
 */
#include "services/VemoraCrossPromo.h"

#include "core/ads/VemoraAdManager.h"
#include "platform/scene/GameObject.h"
#include "services/AdproviderVemoraInternal.h"
#include "services/CrossPromoVideoPlayer.h"

namespace ruckmill {
namespace {

// The closing callback is a plain function without arguments, so the placement waits here; it
// holds one view at a time.
AdPlacement s_placement = AdPlacement::CoinGuy;

void onPromoEnd() {
    const CrossPromoVideoPlayer* closing = CrossPromoVideoPlayer::closing();
    VemoraAdManager::reportViewEnded(s_placement,
                                     closing && closing->endPanelShown() ? AdViewEnd::Completed : AdViewEnd::Skipped);
}

}  // namespace

void VemoraCrossPromo::init() {
    eng::GameObject* object = eng::GameObject::create(std::string(PROVIDER_OBJECT) + "(Clone)");
    provider_ = object->addComponent<AdproviderVemoraInternal>();
}

bool VemoraCrossPromo::hasAdReady(AdPlacement /*placement*/) {
    AdproviderVemoraInternal* p = provider_.get();
    return p && p->hasAdReady();
}

void VemoraCrossPromo::cacheAd(AdPlacement /*placement*/) {
    if (AdproviderVemoraInternal* p = provider_.get()) p->cacheNewAd();
}

void VemoraCrossPromo::showAd(AdPlacement placement) {
    AdproviderVemoraInternal* p = provider_.get();
    if (!p) {
        VemoraAdManager::reportViewEnded(placement, AdViewEnd::Failed);
        return;
    }
    p->showAd();
    CrossPromoVideoPlayer* screen = CrossPromoVideoPlayer::instance();
    // No screen after showAd means nothing will ever raise the closing event, so the failure is
    // reported here instead.
    if (!screen) {
        VemoraAdManager::reportViewEnded(placement, AdViewEnd::Failed);
        return;
    }
    s_placement = placement;
    screen->holdAudio();
    screen->promoClosedEvent.add(&onPromoEnd);
}

}  // namespace ruckmill
