/*
 * Picks an advertisement provider for a show request and keeps trying when none is ready. awake
 * waits for the advertising identifier, whose answer starts initialise; that makes the providers,
 * sorts them into lists and only then sets instance_, before which requests fail. A show walks a
 * list from a remembered cursor, and if no provider is ready the retry timer repeats the search
 * until one shows or the wait is aborted. owned_ holds the provider objects and the lists hold
 * plain pointers to them, so they have to be emptied and filled together.
 */
#include "core/ads/VemoraAdManager.h"

#include <algorithm>
#include <memory>

#include "core/Hubward.h"
#include "core/util/ArrayTools.h"
#include "core/util/Timer.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {
namespace {

void addOnce(std::vector<IAdService*>& list, IAdService* service) {
    if (std::find(list.begin(), list.end(), service) == list.end()) list.push_back(service);
}

}  // namespace

void VemoraAdManager::resetStatics() {
    instance_.reset();
    adsDisabled = false;
    showingAd = false;
    previosNormal = 0;
    previousINCENTIVIZED = 0;
    advertisingId.clear();
    trackingEnabled = false;
}

void VemoraAdManager::awake() { startRoutine(askAdvertisingId(), "advertisingId"); }

eng::Routine VemoraAdManager::askAdvertisingId() {
    // The desktop has no advertising identifier; it answers on the next frame as a phone's would.
    co_await eng::WaitFrames(1);
    onAdvertisingId("", false);
}

void VemoraAdManager::onAdvertisingId(const std::string& id, bool tracking) {
    // Once this manager is the current one a second answer is ignored; running initialise again
    // would destroy the providers and build new ones.
    if (instance_.get() == this) return;
    advertisingId = id;
    trackingEnabled = tracking;
    initialise();
}

void VemoraAdManager::onDestroy() {
    if (Timer* t = retryTimer_.get()) t->destroy();
    retryTimer_.reset();
    if (instance_.get() == this) instance_.reset();
    adServices.clear();
    adServicesIncentivized.clear();
    lowPriorityProviders.clear();
    normalPriorityProviders.clear();
    owned_.clear();
}

void VemoraAdManager::initialise() {
    disableAds();
    retryTimer_ = Timer::create();
    owned_.clear();
    adServices.clear();
    adServicesIncentivized.clear();
    lowPriorityProviders.clear();
    normalPriorityProviders.clear();
    for (const ServiceEntry& entry : registeredServices) loadService(entry);
    ArrayTools::shuffle(lowPriorityProviders);
    ArrayTools::shuffle(normalPriorityProviders);
    ArrayTools::shuffle(adServicesIncentivized);
    // Normal providers come first, then low priority, then the rewarded ones again. With A and B
    // normal, C low and A rewarded, the list may read B, A, C, A. The shuffles mix only within a
    // group, and the search starts at the front only while the cursor is 0.
    adServices.insert(adServices.end(), normalPriorityProviders.begin(), normalPriorityProviders.end());
    adServices.insert(adServices.end(), lowPriorityProviders.begin(), lowPriorityProviders.end());
    adServices.insert(adServices.end(), adServicesIncentivized.begin(), adServicesIncentivized.end());
    // Each provider stands twice in the show list but is set up once: a second set-up would make a second
    // provider object of the house video, and two downloads racing onto one file.
    for (const std::unique_ptr<IAdService>& service : owned_) service->init();
    instance_ = this;
    startRoutine(prepareNextFrame(), "prepare");
}

void VemoraAdManager::loadService(const ServiceEntry& entry) {
    std::unique_ptr<IAdService> service = entry.make ? entry.make() : nullptr;
    if (!service) {
        eng::Log::warning("VemoraAdManager: a registered provider made nothing; left out");
        return;
    }
    IAdService* raw = service.get();
    owned_.push_back(std::move(service));
    if (entry.isIncentivizedAdSupported) addOnce(adServicesIncentivized, raw);
    addOnce(entry.isLowPriority ? lowPriorityProviders : normalPriorityProviders, raw);
}

eng::Routine VemoraAdManager::prepareNextFrame() {
    co_await eng::WaitFrames(1);
    cacheOneInterstitial(AdPlacement::CoinGuy);
    // initialise called disableAds, so Preroll is cached here only if adsDisabled has been cleared
    // since.
    if (!adsDisabled) cacheOneInterstitial(AdPlacement::Preroll);
}

// Asks the whole list, not one provider. One that stands twice is questioned twice, and gets a
// second cacheAd if it still is not ready.
void VemoraAdManager::cacheOneInterstitial(AdPlacement placement) {
    for (IAdService* service : adServices)
        if (!service->hasAdReady(placement)) service->cacheAd(placement);
}

// Fail from displayAndReload leaves a retry armed, so the ad can still appear later; without a
// manager or for a refused placement nothing is armed.
AdDisplayResult VemoraAdManager::show(AdPlacement placement, AdDisplayResult preferredResult) {
    VemoraAdManager* m = instance();
    if (!m || refused(placement)) return AdDisplayResult::Fail;
    return m->displayAndReload(placement, preferredResult);
}

bool VemoraAdManager::hasAnyInterstitialsReady(AdPlacement placement) {
    VemoraAdManager* m = instance();
    if (!m || refused(placement)) return false;
    for (IAdService* service : m->adServices)
        if (service->hasAdReady(placement)) return true;
    return false;
}

void VemoraAdManager::cacheInterstitials(AdPlacement placement) {
    VemoraAdManager* m = instance();
    if (!m || refused(placement)) return;
    m->cacheOneInterstitial(placement);
}

void VemoraAdManager::abortIncomingAdDisplay() {
    VemoraAdManager* m = instance();
    if (!m) return;
    if (Timer* t = m->retryTimer_.get()) t->resetClear();
}

void VemoraAdManager::disableAds() {
    if (adsDisabled) return;
    abortIncomingAdDisplay();
    // The event goes out before adsDisabled changes, so modules handling it still read the old
    // value.
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::AdsRemoved));
    adsDisabled = true;
}

void VemoraAdManager::showMoreApps() {
    VemoraAdManager* m = instance();
    if (!m || !hasAnyInterstitialsReady(AdPlacement::Preroll)) return;
    m->displayAndReload(AdPlacement::Preroll, AdDisplayResult::NormalShown);
}

const std::vector<IAdService*>* VemoraAdManager::getAdServices() {
    VemoraAdManager* m = instance();
    return m ? &m->adServices : nullptr;
}

bool VemoraAdManager::retryPending() const {
    Timer* t = retryTimer_.get();
    return t && t->running();
}

Timer* VemoraAdManager::retryTimer() const { return retryTimer_.get(); }

AdDisplayResult VemoraAdManager::showAdOnFirstAvailableServiceAndReCache(AdPlacement placement,
                                                                         std::vector<IAdService*>& list,
                                                                         AdDisplayResult successCode, int& cursor) {
    const int n = static_cast<int>(list.size());
    if (n == 0) return AdDisplayResult::Fail;
    // Brings the cursor into 0 to n - 1, even if the list has shrunk or the value is negative:
    // with n = 3, 5 becomes 2 and -1 becomes 2, where a plain % would leave -1.
    cursor = ((cursor % n) + n) % n;
    // One full circle from the cursor: a ready provider before it is asked too, so a retry cannot go on
    // for ever past the one provider that could show.
    for (int step = 0; step < n; ++step) {
        // With n = 3 and cursor 2 the order is 2, 0, 1; if provider 0 shows, the cursor moves to
        // 1, so the next request starts after it.
        const int i = (cursor + step) % n;
        IAdService* service = list[static_cast<size_t>(i)];
        if (!service->hasAdReady(placement)) continue;
        // Set before showAd, since the provider may report the view's end within that call.
        showingAd = true;
        service->showAd(placement);
        if (placement != AdPlacement::Startup) service->cacheAd(placement);
        cursor = (i + 1) % n;
        return successCode;
    }
    return AdDisplayResult::Fail;
}

// A rewarded request falls back to the normal list, and for such a request NormalShown tells the
// caller that the rewarded list had nothing ready. The fallback can still pick a provider that
// supports rewards, as adServices contains those too.
AdDisplayResult VemoraAdManager::displayAndReload(AdPlacement placement, AdDisplayResult preferredResult) {
    if (preferredResult == AdDisplayResult::IncentivizedShown &&
        showAdOnFirstAvailableServiceAndReCache(placement, adServicesIncentivized, AdDisplayResult::IncentivizedShown,
                                                previousINCENTIVIZED) == AdDisplayResult::IncentivizedShown)
        return AdDisplayResult::IncentivizedShown;
    if (showAdOnFirstAvailableServiceAndReCache(placement, adServices, AdDisplayResult::NormalShown, previosNormal) ==
        AdDisplayResult::NormalShown)
        return AdDisplayResult::NormalShown;
    armRetry(placement, preferredResult);
    return AdDisplayResult::Fail;
}

void VemoraAdManager::armRetry(AdPlacement placement, AdDisplayResult preferredResult) {
    Timer* t = retryTimer_.get();
    if (!t) return;
    // The callback holds a handle instead of this, so it does nothing if the manager is gone when
    // the timer fires.
    eng::Handle<VemoraAdManager> self(this);
    t->setTimer(
        RETRY_SECONDS,
        [self, placement, preferredResult] {
            if (VemoraAdManager* m = self.get()) m->repeatedTryToShow(placement, preferredResult);
        },
        false);
}

void VemoraAdManager::repeatedTryToShow(AdPlacement placement, AdDisplayResult preferredResult) {
    const bool shownRewarded =
        preferredResult == AdDisplayResult::IncentivizedShown &&
        showAdOnFirstAvailableServiceAndReCache(placement, adServicesIncentivized, AdDisplayResult::IncentivizedShown,
                                                previousINCENTIVIZED) != AdDisplayResult::Fail;
    if (!shownRewarded && showAdOnFirstAvailableServiceAndReCache(placement, adServices, AdDisplayResult::NormalShown,
                                                                  previosNormal) == AdDisplayResult::Fail) {
        // A failed try arms the next one, with the same placement and preference.
        armRetry(placement, preferredResult);
        return;
    }
    if (Timer* t = retryTimer_.get()) t->resetClear();
}

}  // namespace ruckmill
