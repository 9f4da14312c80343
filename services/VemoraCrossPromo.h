// The house video as one of the advertisement manager's providers.
#pragma once

#include <string>

#include "core/ads/IAdService.h"
#include "platform/scene/Object.h"
#include "services/AdproviderVemoraInternal.h"

namespace ruckmill {

class VemoraCrossPromo : public IAdService {
public:
    static constexpr const char* NAME = "CrossPromo";
    static constexpr const char* PROVIDER_OBJECT = "VemoraCrossPromo";

    std::string getName() const override { return NAME; }
    // Each call makes a new provider object and keeps the last.
    void init() override;
    bool hasAdReady(AdPlacement placement) override;
    void cacheAd(AdPlacement placement) override;
    // Counts the view, pauses all audio until the screen goes, and reports the view's end when it closes:
    // completed when the video was watched to its end, skipped when closed before.
    void showAd(AdPlacement placement) override;

    AdproviderVemoraInternal* promoProvide() const { return provider_.get(); }

private:
    eng::Handle<AdproviderVemoraInternal> provider_;
};

}  // namespace ruckmill
