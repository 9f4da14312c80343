// What the advertisement manager asks of one provider, and the words both sides use: the placements, the
// answers of a show request and how a view ended.
#pragma once

#include <cstdint>
#include <string>

namespace ruckmill {

enum class AdPlacement : int32_t { Default = 0, Startup = 1, CoinGuy = 2, Preroll = 3 };

enum class AdDisplayResult : int32_t { Fail = -1, NormalShown = 0, IncentivizedShown = 1 };

// How a view the provider was asked to show came out; only a completed view earns a reward.
enum class AdViewEnd : int32_t { Completed = 0, Skipped = 1, Failed = 2 };

class IAdService {
public:
    virtual ~IAdService() = default;
    virtual std::string getName() const = 0;
    virtual void init() = 0;
    // May change the provider's own counters: two questions in a row can answer differently.
    virtual bool hasAdReady(AdPlacement placement) = 0;
    virtual void cacheAd(AdPlacement placement) = 0;
    // The view's end comes back through VemoraAdManager::reportViewEnded, now or on a later frame.
    virtual void showAd(AdPlacement placement) = 0;
};

}  // namespace ruckmill
