// The advertisement providers behind one static face: is one ready, prepare one, show one. The providers
// sit in randomly ordered lists walked from a remembered cursor; when nothing can be shown a one-second
// retry keeps trying until someone cancels it. Every placement but the coin guy's is refused.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ads/IAdService.h"
#include "platform/routine/RoutineTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class Timer;

class VemoraAdManager : public eng::Component {
public:
    static constexpr AdPlacement DEFAULT_AD_PLACEMENT = AdPlacement::Preroll;
    static constexpr bool STANDARD_ADS = false;
    static constexpr bool INCENTIVIZED_ADS = true;
    static constexpr bool NORMAL_PRIORITY = false;
    static constexpr bool LOW_PRIORITY = true;
    static constexpr float RETRY_SECONDS = 1.f;

    // A provider the manager creates when it initialises; the game's wiring fills the list before the main
    // scene is built (the house video joins it once its download and player exist).
    struct ServiceEntry {
        std::function<std::unique_ptr<IAdService>()> make;
        bool isIncentivizedAdSupported = INCENTIVIZED_ADS;
        bool isLowPriority = NORMAL_PRIORITY;
    };
    static inline std::vector<ServiceEntry> registeredServices;

    static VemoraAdManager* instance() { return instance_.get(); }
    static inline bool adsDisabled = false;
    // A provider was asked to show since the flag was last cleared.
    static inline bool showingAd = false;
    static inline int previosNormal = 0;
    static inline int previousINCENTIVIZED = 0;
    static inline std::string advertisingId;
    static inline bool trackingEnabled = false;

    // Every view's end, whether a first request or a retry showed it: the one path rewards are paid from.
    static inline eng::Event<AdPlacement, AdViewEnd> viewEndedEvent;
    static void reportViewEnded(AdPlacement placement, AdViewEnd end) { viewEndedEvent.raise(placement, end); }

    static AdDisplayResult show(AdPlacement placement, AdDisplayResult preferredResult);
    static bool hasAnyInterstitialsReady(AdPlacement placement);
    static void cacheInterstitials(AdPlacement placement);
    static void abortIncomingAdDisplay();
    static void disableAds();
    static void showMoreApps();
    static bool hasMoreAppsCacheReady() { return false; }
    static const std::vector<IAdService*>* getAdServices();
    // Values before any manager (for a fresh start in tests); the providers' list is kept.
    static void resetStatics();

    void awake() override;
    void onDestroy() override;

    // The platform's answer to the advertising-identifier question; initialises the manager.
    void onAdvertisingId(const std::string& id, bool tracking);

    // Inspection for tests.
    const std::vector<IAdService*>& showList() const { return adServices; }
    const std::vector<IAdService*>& incentivizedList() const { return adServicesIncentivized; }
    bool retryPending() const;
    Timer* retryTimer() const;

private:
    static bool refused(AdPlacement placement) { return placement != AdPlacement::CoinGuy && adsDisabled; }
    void initialise();
    void loadService(const ServiceEntry& entry);
    AdDisplayResult showAdOnFirstAvailableServiceAndReCache(AdPlacement placement, std::vector<IAdService*>& list,
                                                            AdDisplayResult successCode, int& cursor);
    AdDisplayResult displayAndReload(AdPlacement placement, AdDisplayResult preferredResult);
    void armRetry(AdPlacement placement, AdDisplayResult preferredResult);
    void repeatedTryToShow(AdPlacement placement, AdDisplayResult preferredResult);
    void cacheOneInterstitial(AdPlacement placement);
    eng::Routine askAdvertisingId();
    eng::Routine prepareNextFrame();

    std::vector<std::unique_ptr<IAdService>> owned_;
    std::vector<IAdService*> adServices;
    std::vector<IAdService*> adServicesIncentivized;
    std::vector<IAdService*> lowPriorityProviders;
    std::vector<IAdService*> normalPriorityProviders;
    eng::Handle<Timer> retryTimer_;

    static inline eng::Handle<VemoraAdManager> instance_;
};

}  // namespace ruckmill
